// A verse number past the sermon's end is reported until its dialog is closed; another number,
// and later the same one typed again, is reported anew.
import { useState } from "react";
import type { Verse } from "../queries/sermon-schema";
import { verseTarget } from "./reader-verses";

export function useBeyondVerse(sermonId: number | undefined, verses: Verse[], verseNumber: string) {
  const beyond =
    sermonId !== undefined && verseTarget(verses, verseNumber).kind === "beyond"
      ? `${sermonId}/${verseNumber}`
      : "";
  const [dismissed, setDismissed] = useState("");
  const [lastBeyond, setLastBeyond] = useState(beyond);
  if (lastBeyond !== beyond) {
    setLastBeyond(beyond);
    setDismissed("");
  }
  return { open: beyond !== "" && beyond !== dismissed, close: () => setDismissed(beyond) };
}
