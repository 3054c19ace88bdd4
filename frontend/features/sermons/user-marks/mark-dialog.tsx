// A mark opened: the words it holds, its note to write or change, and its removal.
import { Dialog } from "radix-ui";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import {
  buttonClass,
  overlayClass,
  panelClass,
  secondaryButtonClass,
} from "../../../shared/ui/dialogs/dialog-styles";
import { useReturnFocus } from "../../../shared/ui/dialogs/return-focus";
import type { Mark } from "../../../shared/lib/user-store/types";

/** The store keeps notes up to 64 KB; a character is at most 4 bytes of UTF-8. */
const NOTE_MAX_LENGTH = 16000;

export interface MarkDialogProps {
  mark: Mark;
  /** A mark not stored yet: nothing to delete. */
  isNew: boolean;
  onSave: (note: string) => void;
  onDelete: () => void;
  onClose: () => void;
}

export function MarkDialog({ mark, isNew, onSave, onDelete, onClose }: MarkDialogProps) {
  const { t } = useTranslation();
  const [note, setNote] = useState(mark.note ?? "");
  const returnFocus = useReturnFocus();
  return (
    <Dialog.Root open onOpenChange={(next) => (next ? undefined : onClose())}>
      <Dialog.Portal>
        <Dialog.Overlay className={overlayClass} />
        <Dialog.Content
          {...returnFocus}
          data-testid="mark-dialog"
          className={`${panelClass} flex flex-col gap-4`}
        >
          <Dialog.Title dir="auto" className="text-lg italic">
            {t(mark.kind === "bookmark" ? "marks.bookmark" : "marks.note")}
            {` — Tl.${mark.sermon} v.${mark.verse}`}
          </Dialog.Title>
          <Dialog.Description asChild>
            <blockquote
              dir="auto"
              className="border-s-4 border-ocean ps-3 italic dark:border-white"
            >
              {mark.quote}
            </blockquote>
          </Dialog.Description>
          <label className="flex flex-col gap-1">
            <span>{t("marks.note_text")}</span>
            <textarea
              dir="auto"
              value={note}
              maxLength={NOTE_MAX_LENGTH}
              onChange={(event) => setNote(event.target.value)}
              rows={5}
              className="rounded-md border border-line bg-white p-2 text-ink focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none dark:bg-neutral-900 dark:text-white dark:focus-visible:ring-white"
            />
          </label>
          <div className="flex flex-wrap justify-end gap-2">
            {isNew ? null : (
              <button type="button" className={secondaryButtonClass} onClick={onDelete}>
                {t("marks.delete")}
              </button>
            )}
            <Dialog.Close className={secondaryButtonClass}>{t("button.cancel")}</Dialog.Close>
            <button type="button" className={buttonClass} onClick={() => onSave(note)}>
              {t("marks.save")}
            </button>
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
