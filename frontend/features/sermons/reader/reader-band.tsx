import { Printer } from "lucide-react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { SermonWithVerses } from "../queries/sermons";
import { RowAudioControl } from "../../../shared/ui/row-audio-control/row-audio-control";

export interface ReaderBandProps {
  sermon: SermonWithVerses;
  search: string;
  onSearch: (text: string) => void;
  onPrint: () => void;
  /** Shown first on the band's second line (the history's buttons, where to continue). */
  moves?: ReactNode;
  /** More tools before the printer icon (the marks, the second language's switch). */
  tools?: (className: string) => ReactNode;
}

export const BAND_TOOL_CLASS =
  "inline-flex cursor-pointer items-center rounded-md p-1 text-ocean hover:bg-white/60 " +
  "focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none " +
  "dark:text-white dark:hover:bg-neutral-700 dark:focus-visible:ring-white";

/** The band held at the top of the reader: the sermon's title, its audio, export and search. */
export function ReaderBand({ sermon, search, onSearch, onPrint, moves, tools }: ReaderBandProps) {
  const { t } = useTranslation();
  return (
    <div
      data-testid="reader-band"
      className="sticky top-(--header-height) z-30 -mx-4 -mt-4 flex h-[6.25rem] flex-col justify-center gap-2 border-b border-line bg-page px-4"
    >
      <h1 dir="auto" className="truncate text-xl italic">
        {`${sermon.chapter} (Tl.${sermon.number}) : ${sermon.title}`}
      </h1>
      <div className="flex items-center justify-end gap-3">
        {moves}
        {sermon.audio ? <RowAudioControl row={sermon} category="Sermons" /> : null}
        {tools?.(BAND_TOOL_CLASS)}
        <button
          type="button"
          className={BAND_TOOL_CLASS}
          aria-label={t("button.pdf")}
          title={t("button.pdf")}
          onClick={onPrint}
        >
          <Printer aria-hidden size={20} />
        </button>
        <input
          type="search"
          dir="auto"
          value={search}
          onChange={(event) => onSearch(event.target.value)}
          placeholder={t("button.search")}
          aria-label={t("button.search")}
          className="min-w-0 flex-1 rounded-md border border-line bg-white px-3 py-1 text-ink focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none dark:bg-neutral-800 dark:focus-visible:ring-white"
        />
      </div>
    </div>
  );
}
