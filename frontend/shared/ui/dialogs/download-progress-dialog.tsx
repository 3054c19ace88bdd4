import { Trash2 } from "lucide-react";
import { Dialog } from "radix-ui";
import { useTranslation } from "react-i18next";
import { buttonClass, overlayClass, panelClass } from "./dialog-styles";
import { useReturnFocus } from "./return-focus";

/** A download's progress as the dialog shows it: a whole percentage and sizes in megabytes. */
export interface DownloadProgress {
  percent: number;
  downloadSize: number;
  totalSize: number;
}

export interface DownloadProgressDialogProps {
  open: boolean;
  /** Closes the dialog; the download goes on. */
  onClose: () => void;
  title: string;
  progress: DownloadProgress;
  /** Stops the download. */
  onCancel?: () => void;
  /** "appLoad": a download the application needs; it cannot be cancelled or left before the end. */
  variant?: "appLoad";
  /** Set when the download failed: the catalogue text saying so, shown in place of the title. */
  failure?: string;
  /** Starts the download again; offered once it failed. */
  onRetry?: () => void;
}

export function DownloadProgressDialog({
  open,
  onClose,
  title,
  progress,
  onCancel,
  variant,
  failure,
  onRetry,
}: DownloadProgressDialogProps) {
  const { t } = useTranslation();
  const returnFocus = useReturnFocus();
  const failed = failure !== undefined;
  const complete = !failed && progress.percent >= 100;
  const appLoad = variant === "appLoad";
  // Until an application download ends there is nothing to do but wait for it.
  const dismissible = !appLoad || complete || failed;
  const filled = Math.min(100, Math.max(0, progress.percent));

  const cancel = () => {
    if (complete || failed) return;
    onCancel?.();
    onClose();
  };

  return (
    <Dialog.Root
      open={open}
      onOpenChange={(next) => (next || !dismissible ? undefined : onClose())}
    >
      <Dialog.Portal>
        <Dialog.Overlay className={overlayClass} />
        <Dialog.Content
          {...returnFocus}
          aria-describedby={undefined}
          onEscapeKeyDown={(event) => (dismissible ? undefined : event.preventDefault())}
          onInteractOutside={(event) => (dismissible ? undefined : event.preventDefault())}
          className={`${panelClass} flex flex-col gap-4`}
        >
          {/* Announced when it changes: the end of a download, or its failure. */}
          <Dialog.Title aria-live="polite" dir="auto" className="text-lg font-semibold">
            {failed ? failure : complete ? t("download.langue_is_downloaded") : title}
          </Dialog.Title>

          <div className="flex items-center gap-3">
            <div
              role="progressbar"
              aria-valuemin={0}
              aria-valuemax={100}
              aria-valuenow={filled}
              aria-label={title}
              className="h-4 flex-1 overflow-hidden rounded-full bg-gray-300"
            >
              <div
                className="h-full bg-blue-600 transition-[width]"
                style={{ width: `${filled}%` }}
              />
            </div>
            {appLoad ? null : (
              <button
                type="button"
                aria-label={t("button.cancel")}
                title={t("button.cancel")}
                disabled={complete || failed}
                onClick={cancel}
                className="cursor-pointer text-red-600 disabled:cursor-not-allowed disabled:opacity-40"
              >
                <Trash2 aria-hidden="true" size={20} />
              </button>
            )}
          </div>
          <div className="flex justify-between text-sm">
            <span>{progress.percent}%</span>
            {progress.totalSize > 0 ? (
              <span>
                {progress.downloadSize}M / {progress.totalSize}M
              </span>
            ) : null}
          </div>
          {dismissible ? (
            <div className="flex justify-end gap-2">
              {failed && onRetry ? (
                <button type="button" className={buttonClass} onClick={onRetry}>
                  {t("button.try_again")}
                </button>
              ) : null}
              <Dialog.Close className={buttonClass}>{t("button.close")}</Dialog.Close>
            </div>
          ) : null}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
