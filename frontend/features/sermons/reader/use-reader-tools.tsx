// The band's way about the reading: back and forward through the history, and on to the sermon
// read last when that is another one.
import type { ReactNode } from "react";
import { useSermon } from "../../../shared/lib/reading/sermon-provider";
import { useLastReading } from "../../../shared/lib/reading/use-last-reading";
import { askForVerse } from "../../../shared/lib/reading/verse-request";
import type { LastReading } from "../../../shared/lib/user-store/types";
import { ContinueReading } from "../../../shared/ui/continue-reading/continue-reading";
import { HistoryButtons } from "../history/history-buttons";
import type { Step } from "../history/history-steps";
import { useHistoryMoves } from "../history/use-history-moves";
import type { SermonWithVerses } from "../queries/sermons";
import { BAND_TOOL_CLASS } from "./reader-band";

interface ToolInputs {
  lng: string;
  /** The sermon shown. */
  sermon: SermonWithVerses | undefined;
  verseNumber: string;
  bringIntoView: (verse: string) => void;
}

export function useReaderTools({ lng, sermon, verseNumber, bringIntoView }: ToolInputs): ReactNode {
  const { number, setNumber, setVerseNumber } = useSermon();
  const go = (step: Step) => {
    const verse = String(step.verse);
    askForVerse(verse);
    setNumber(String(step.sermon));
    setVerseNumber(verse);
    // Nothing changes for the place already named; it is still brought back into view.
    if (String(step.sermon) === number && verse === verseNumber) bringIntoView(verse);
  };
  const moves = useHistoryMoves(lng, go);
  const last = useLastReading(lng, sermon?.number);
  const onContinue = ({ sermon: next }: LastReading) => {
    setVerseNumber("");
    setNumber(String(next));
  };
  return (
    <>
      <HistoryButtons moves={moves} />
      {last && sermon && last.sermon !== sermon.number ? (
        <ContinueReading
          last={last}
          onContinue={onContinue}
          className={`${BAND_TOOL_CLASS} min-w-0 gap-1 text-sm`}
        />
      ) : null}
    </>
  );
}
