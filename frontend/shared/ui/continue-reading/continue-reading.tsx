import { BookOpen } from "lucide-react";
import { useTranslation } from "react-i18next";
import type { LastReading } from "../../lib/user-store/types";

export interface ContinueReadingProps {
  last: LastReading;
  onContinue: (last: LastReading) => void;
  className: string;
}

/** "Continue: Tl.12, verse 8": back to the sermon read last, where it was left. */
export function ContinueReading({ last, onContinue, className }: ContinueReadingProps) {
  const { t } = useTranslation();
  return (
    <button type="button" dir="auto" onClick={() => onContinue(last)} className={className}>
      <BookOpen aria-hidden size={18} className="shrink-0" />
      <span className="truncate">
        {t("reading.continue", { sermon: last.sermon, verse: last.verse })}
      </span>
    </button>
  );
}
