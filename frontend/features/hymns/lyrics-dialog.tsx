// A hymn's lyrics in a dialog, headed by its album, with the export to PDF.
import { Printer } from "lucide-react";
import { Dialog } from "radix-ui";
import { useTranslation } from "react-i18next";
import { SafeHtml } from "../../shared/lib/html/safe-html";
import type { Album, Hymn } from "../../shared/lib/queries/content-types";
import { buttonClass, overlayClass } from "../../shared/ui/dialogs/dialog-styles";
import { useReturnFocus } from "../../shared/ui/dialogs/return-focus";

export interface LyricsDialogProps {
  /** The hymn whose lyrics are shown; none while the dialog is closed. */
  hymn: Hymn | undefined;
  /** Its album, once loaded. */
  album: Album | undefined;
  fontSize: number;
  onClose: () => void;
  onPrint: (hymn: Hymn, album: Album | undefined) => void;
}

const panelClass =
  "fixed top-1/2 left-1/2 z-50 flex h-[75vh] w-[32rem] -translate-x-1/2 -translate-y-1/2 flex-col " +
  "gap-4 overflow-y-auto rounded-lg border-2 border-ocean bg-sand p-4 shadow-lg " +
  "max-sm:w-[calc(100vw-2rem)] dark:border-white dark:bg-neutral-800 dark:text-white";

const printClass =
  "inline-flex cursor-pointer items-center rounded-md p-1 text-ocean hover:bg-white/60 " +
  "focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none " +
  "dark:text-white dark:hover:bg-neutral-700 dark:focus-visible:ring-white";

/** Lines are separated by line feeds in the database; each becomes a line break. */
function lyricsHtml(content: string): string {
  return content.replace(/\r?\n/g, "<br>");
}

export function LyricsDialog({ hymn, album, fontSize, onClose, onPrint }: LyricsDialogProps) {
  const { t } = useTranslation();
  const returnFocus = useReturnFocus();
  return (
    <Dialog.Root open={hymn !== undefined} onOpenChange={(next) => (next ? undefined : onClose())}>
      <Dialog.Portal>
        <Dialog.Overlay className={overlayClass} />
        <Dialog.Content
          {...returnFocus}
          aria-describedby={undefined}
          data-testid="lyrics-dialog"
          className={panelClass}
        >
          <div className="flex items-center justify-between gap-3">
            <Dialog.Title dir="auto" className="text-lg font-semibold">
              {album?.title ?? t("home.hymns")}
            </Dialog.Title>
            <div className="flex shrink-0 items-center gap-3">
              <button
                type="button"
                className={printClass}
                aria-label={t("button.pdf")}
                title={t("button.pdf")}
                onClick={() => hymn && onPrint(hymn, album)}
              >
                <Printer aria-hidden size={20} />
              </button>
              <Dialog.Close className={buttonClass}>{t("button.close")}</Dialog.Close>
            </div>
          </div>
          {hymn ? (
            <SafeHtml
              data-testid="lyrics"
              html={lyricsHtml(hymn.content ?? "")}
              style={{ fontSize: `${fontSize}px` }}
            />
          ) : null}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
