// Where the reader puts a sermon when it arrives: at the verse asked for, if one was; otherwise
// where it was left the last time (unmarked), once the store has said; otherwise as the
// navigation state says (its verse, or wherever the window stands). Each sermon and verse shown
// this way is a step of the history.
import { useEffect, useMemo, useRef } from "react";
import { takeVerseRequest } from "../../../shared/lib/reading/verse-request";
import { readingHistory } from "../history/history-keeper";
import type { SermonWithVerses } from "../queries/sermons";
import type { Verse } from "../queries/sermon-schema";
import { isMarkedVerse, verseTarget } from "./reader-verses";
import { placeKey, type KeptPlace } from "./use-kept-place";
import { focusWantedVerse } from "./verse-focus";

interface PlacementInputs {
  lng: string;
  sermon: SermonWithVerses | undefined;
  verses: Verse[];
  verseNumber: string;
  kept: KeptPlace | undefined;
  setVerseNumber: (verse: string) => void;
  bringIntoView: (verse: string) => void;
  centreBlock: (index: number) => void;
}

interface Arrival {
  key: string;
  asked: boolean;
  placed: boolean;
  returnedTo?: number;
}

/**
 * Runs `place` now and again once the page's entry animations have ended: a sermon rises into
 * place as it arrives, and a verse centred while it moves ends up off the middle.
 */
function placeAfterSettling(place: () => void): void {
  place();
  // Those that end: a spinner elsewhere in the window never does.
  const moving = (document.getAnimations?.() ?? []).filter(
    (animation) => animation.effect?.getTiming().iterations !== Infinity,
  );
  if (moving.length === 0) return;
  void Promise.allSettled(moving.map((animation) => animation.finished)).then(place);
}

/** The verse a verse number stands for in the history: the verse itself, else the first. */
function stepVerse(verses: Verse[], verseNumber: string): number {
  const target = verseTarget(verses, verseNumber);
  return target.kind === "verse" ? verses[target.index]!.number : (verses[0]?.number ?? 1);
}

/** Read from handlers: what is placed changes with the scrolling, not with a render. */
export interface Placement {
  /** The key ("<lang>/<sermon>") of the sermon shown, once it has been placed. */
  placed: () => string | undefined;
  /** The block of the verse it was returned to, kept in the middle while the page settles. */
  returnedTo: () => number | undefined;
}

export function usePlacement(inputs: PlacementInputs): Placement {
  const { lng, sermon, verses, verseNumber, kept } = inputs;
  const { setVerseNumber, bringIntoView, centreBlock } = inputs;
  const arrival = useRef<Arrival | undefined>(undefined);

  useEffect(() => {
    if (!sermon) return;
    const key = placeKey(lng, sermon.number);
    const visit = (verse: number) =>
      readingHistory().visit({ lang: lng, sermon: sermon.number, verse });
    const now = arrival.current;
    if (now?.key === key && now.placed) {
      // Another verse of the sermon shown.
      const asked = takeVerseRequest(verseNumber);
      if (verseNumber === "") return;
      bringIntoView(verseNumber);
      focusWantedVerse();
      if (asked) visit(stepVerse(verses, verseNumber));
      return;
    }
    if (now?.key !== key)
      arrival.current = { key, asked: takeVerseRequest(verseNumber), placed: false };
    const current = arrival.current!;
    if (!current.asked) {
      // Nothing is shown at a verse until the store has said where the sermon was left.
      if (kept?.key !== key) return;
      const index = kept.verse === null ? -1 : verses.findIndex((v) => v.number === kept.verse);
      if (kept.verse !== null && kept.verse > 1 && index >= 0) {
        current.placed = true;
        // A verse of another sermon left in the state is not the place read here.
        if (verses.some((v) => isMarkedVerse(v, verseNumber))) setVerseNumber("");
        current.returnedTo = index;
        placeAfterSettling(() => centreBlock(index));
        visit(kept.verse);
        return;
      }
    }
    current.placed = true;
    if (verseNumber !== "") {
      placeAfterSettling(() => bringIntoView(verseNumber));
      focusWantedVerse();
    }
    visit(stepVerse(verses, verseNumber));
  }, [lng, sermon, verses, verseNumber, kept, setVerseNumber, bringIntoView, centreBlock]);

  return useMemo(
    () => ({
      placed: () => (arrival.current?.placed ? arrival.current.key : undefined),
      returnedTo: () => (arrival.current?.placed ? arrival.current.returnedTo : undefined),
    }),
    [],
  );
}
