// Told after a mark was deleted: "Undo" puts it back, for a few seconds.
import { useEffect, useRef } from "react";
import { createPortal } from "react-dom";
import { useTranslation } from "react-i18next";

export const UNDO_MS = 8000;

export interface UndoBarProps {
  onUndo: () => void;
  onEnd: () => void;
}

export function UndoBar({ onUndo, onEnd }: UndoBarProps) {
  const { t } = useTranslation();
  const button = useRef<HTMLButtonElement>(null);
  // The dialog that deleted the mark has closed: the keyboard carries on from Undo rather than
  // from the page itself.
  useEffect(() => {
    if (document.activeElement === document.body || document.activeElement === null)
      button.current?.focus();
  }, []);
  useEffect(() => {
    const timer = window.setTimeout(onEnd, UNDO_MS);
    return () => window.clearTimeout(timer);
  }, [onEnd]);
  // In the body itself, as the selection bar: fixed to the window, whatever transforms lie above.
  return createPortal(
    <div
      role="status"
      data-testid="mark-undo"
      className="fixed bottom-28 left-1/2 z-50 flex -translate-x-1/2 items-center gap-4 rounded-lg bg-neutral-900 px-4 py-2 text-white shadow-lg dark:bg-white dark:text-black"
    >
      <span dir="auto">{t("marks.deleted")}</span>
      <button
        ref={button}
        type="button"
        onClick={onUndo}
        className="cursor-pointer rounded-md px-2 py-1 font-bold underline focus-visible:ring-2 focus-visible:ring-white focus-visible:outline-none dark:focus-visible:ring-black"
      >
        {t("marks.undo")}
      </button>
    </div>,
    document.body,
  );
}
