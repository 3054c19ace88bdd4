// The reader band's way into the panel of marks; a mark chosen there opens at its verse.
import { Highlighter } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useSermon } from "../../../shared/lib/reading/sermon-provider";
import { askForVerse } from "../../../shared/lib/reading/verse-request";
import { requestVerseFocus } from "../reader/verse-focus";
import type { Mark } from "../../../shared/lib/user-store/types";
import { MarksPanel } from "./marks-panel";

export function MarksPanelButton({ lang, className }: { lang: string; className: string }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const { setNumber, setVerseNumber } = useSermon();
  const openMark = (mark: Mark) => {
    setOpen(false);
    const sermon = String(mark.sermon);
    const verse = String(mark.verse);
    requestVerseFocus(sermon, verse);
    askForVerse(verse);
    setNumber(sermon);
    setVerseNumber(verse);
  };
  return (
    <>
      <button
        type="button"
        className={className}
        aria-label={t("marks.panel")}
        title={t("marks.panel")}
        onClick={() => setOpen(true)}
      >
        <Highlighter aria-hidden size={20} />
      </button>
      {open ? <MarksPanel lang={lang} onOpen={openMark} onClose={() => setOpen(false)} /> : null}
    </>
  );
}
