// A concordance chip leads to its sermon and verse. Read through a ref, so the chips' handler
// stays the same while the state moves on.
import { useCallback, useLayoutEffect, useRef } from "react";
import { askForVerse } from "../../../shared/lib/reading/verse-request";
import type { Reference } from "../queries/concordance";

interface JumpInputs {
  number: string;
  verseNumber: string;
  bringIntoView: (verse: string) => void;
  setNumber: (number: string) => void;
  setVerseNumber: (verse: string) => void;
}

export function useReferenceJump(inputs: JumpInputs): (reference: Reference) => void {
  const current = useRef(inputs);
  useLayoutEffect(() => {
    current.current = inputs;
  });
  return useCallback((reference: Reference) => {
    const { sermon_number: sermonNumber, verse_number: verse } = reference;
    const now = current.current;
    if (verse) askForVerse(String(verse));
    if (sermonNumber) now.setNumber(String(sermonNumber));
    if (verse) now.setVerseNumber(String(verse));
    // Nothing changes for the verse already named; it is still brought back into view.
    const sameSermon = !sermonNumber || String(sermonNumber) === now.number;
    if (sameSermon && verse && String(verse) === now.verseNumber)
      now.bringIntoView(now.verseNumber);
  }, []);
}
