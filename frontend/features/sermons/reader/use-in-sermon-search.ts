// The reader's own search: the first verse whose text holds the typed words becomes the verse
// shown, and is brought into view a moment later.
import { useEffect, useRef } from "react";
import { plainText } from "../../../shared/lib/html/plain-text";
import { markPattern } from "../marks/marks";
import type { Verse } from "../queries/sermon-schema";

/** Searches and marks start at three characters, blanks around them not counted. */
export const SEARCH_MINIMUM = 3;
const SEARCH_SCROLL_DELAY_MS = 100;

interface SearchInputs {
  verses: Verse[];
  setSearch: (text: string) => void;
  setVerseNumber: (verse: string) => void;
  centreBlock: (index: number) => void;
}

export function useInSermonSearch({
  verses,
  setSearch,
  setVerseNumber,
  centreBlock,
}: SearchInputs) {
  // The verses' plain text, made on the first search only: most readings never search.
  const texts = useRef<{ of: Verse[]; texts: string[] }>({ of: [], texts: [] });
  const plainTexts = () => {
    if (texts.current.of !== verses)
      texts.current = { of: verses, texts: verses.map((v) => plainText(v.content)) };
    return texts.current.texts;
  };
  const searchTimer = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(searchTimer.current), []);

  return (text: string) => {
    setSearch(text);
    window.clearTimeout(searchTimer.current);
    const pattern = text.trim().length >= SEARCH_MINIMUM ? markPattern(text) : undefined;
    const index = pattern ? plainTexts().findIndex((plain) => plain.search(pattern) >= 0) : -1;
    const found = verses[index];
    if (!found) {
      setVerseNumber("");
      return;
    }
    setVerseNumber(String(found.number));
    // The same verse again sets nothing new, so it is brought back into view here too.
    searchTimer.current = window.setTimeout(() => centreBlock(index), SEARCH_SCROLL_DELAY_MS);
  };
}
