// The reader's own search: the first verse whose text holds the typed words becomes the verse
// shown, and is brought into view a moment later. Texts are compared folded, as the marks are.
import { useEffect, useRef } from "react";
import { plainText } from "../../../shared/lib/html/plain-text";
import { fold } from "../../../shared/lib/text-fold/text-fold";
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
  // The verses' folded plain text, made on the first search only: most readings never search.
  const texts = useRef<{ of: Verse[]; texts: string[] }>({ of: [], texts: [] });
  const foldedTexts = () => {
    if (texts.current.of !== verses)
      texts.current = { of: verses, texts: verses.map((v) => fold(plainText(v.content))) };
    return texts.current.texts;
  };
  const searchTimer = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(searchTimer.current), []);

  return (text: string) => {
    setSearch(text);
    window.clearTimeout(searchTimer.current);
    const term = text.trim().length >= SEARCH_MINIMUM ? fold(text) : "";
    const index = term !== "" ? foldedTexts().findIndex((folded) => folded.includes(term)) : -1;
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
