// The panel of every mark: highlights, notes and bookmarks of every language, filtered by
// language, sermon, colour and words, newest first. Choosing one opens its sermon at its verse;
// a mark whose words were not found again after a content update is listed with its quote.
import { useQueryClient } from "@tanstack/react-query";
import { Dialog } from "radix-ui";
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { overlayClass } from "../../../shared/ui/dialogs/dialog-styles";
import { useReturnFocus } from "../../../shared/ui/dialogs/return-focus";
import { SWATCH_CLASSES } from "./mark-colours";
import type { Mark } from "../../../shared/lib/user-store/types";
import { MarksFileActions } from "../marks-io/marks-file-actions";
import { PanelFields } from "./panel-fields";
import { filterMarks, markLanguages, type MarkFilter } from "./panel-filter";
import { useUserMarks } from "./use-user-marks";

export interface MarksPanelProps {
  /** The content language in force: its marks open in the reader. */
  lang: string;
  onOpen: (mark: Mark) => void;
  onClose: () => void;
}

const KIND_KEYS = {
  highlight: "marks.highlight",
  note: "marks.note",
  bookmark: "marks.bookmark",
} as const;

function MarkRow({ mark, lang, onOpen }: { mark: Mark; lang: string; onOpen: () => void }) {
  const { t } = useTranslation();
  const elsewhere = mark.lang !== lang;
  return (
    <li>
      <button
        type="button"
        data-mark={mark.id}
        disabled={elsewhere}
        onClick={onOpen}
        className="flex w-full cursor-pointer flex-col items-start gap-1 rounded-md border border-line p-2 text-start hover:bg-white/60 focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none disabled:cursor-default disabled:opacity-80 dark:hover:bg-neutral-700 dark:focus-visible:ring-white"
      >
        <span className="flex items-center gap-2 text-sm">
          {mark.color === null ? null : (
            <span
              aria-hidden
              className={`block size-3 rounded-full ${SWATCH_CLASSES[mark.color]}`}
            />
          )}
          <span>{`${t(KIND_KEYS[mark.kind])} · ${mark.lang} · Tl.${mark.sermon} v.${mark.verse}`}</span>
          {mark.placed ? null : <span className="font-bold">{t("marks.unplaced")}</span>}
        </span>
        <span dir="auto" className="italic">
          {mark.quote}
        </span>
        {mark.note ? (
          <span dir="auto" className="text-sm whitespace-pre-line">
            {mark.note}
          </span>
        ) : null}
        {elsewhere ? <span className="text-sm">{t("marks.other_language")}</span> : null}
      </button>
    </li>
  );
}

export function MarksPanel({ lang, onOpen, onClose }: MarksPanelProps) {
  const { t } = useTranslation();
  const { marks, isPending } = useUserMarks();
  const client = useQueryClient();
  const [filter, setFilter] = useState<MarkFilter>({
    lang,
    sermon: "",
    color: undefined,
    text: "",
  });
  const shown = useMemo(() => filterMarks(marks, filter), [marks, filter]);
  const languages = useMemo(() => markLanguages(marks, lang), [marks, lang]);
  const set = (change: Partial<MarkFilter>) => setFilter((f) => ({ ...f, ...change }));
  const returnFocus = useReturnFocus();
  return (
    <Dialog.Root open onOpenChange={(next) => (next ? undefined : onClose())}>
      <Dialog.Portal>
        <Dialog.Overlay className={overlayClass} />
        <Dialog.Content
          {...returnFocus}
          aria-describedby={undefined}
          data-testid="marks-panel"
          className="fixed top-0 right-0 z-50 flex h-full w-[min(28rem,100vw)] flex-col gap-3 border-s-2 border-ocean bg-sand p-4 shadow-lg dark:border-white dark:bg-neutral-800 dark:text-white"
        >
          <div className="flex items-center justify-between">
            <Dialog.Title className="text-lg italic">{t("marks.panel")}</Dialog.Title>
            <Dialog.Close className="cursor-pointer rounded-md px-2 py-1 underline focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none">
              {t("button.close")}
            </Dialog.Close>
          </div>
          <PanelFields filter={filter} languages={languages} onChange={set} />
          <MarksFileActions
            locale={lang}
            onImported={() => void client.invalidateQueries({ queryKey: ["user-marks"] })}
          />
          <ul
            aria-label={t("marks.panel")}
            className="flex min-h-0 flex-1 flex-col gap-2 overflow-y-auto"
          >
            {shown.map((mark) => (
              <MarkRow key={mark.id} mark={mark} lang={lang} onOpen={() => onOpen(mark)} />
            ))}
          </ul>
          {!isPending && shown.length === 0 ? (
            <p dir="auto">{marks.length === 0 ? t("marks.none_yet") : t("marks.none_found")}</p>
          ) : null}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
