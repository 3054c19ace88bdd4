import { useRef, useState, type ReactNode } from "react";
import type { TFunction } from "i18next";
import { useTranslation } from "react-i18next";
import type { DownloadProgress } from "../../lib/data/download-progress";
import { useLanguage } from "../../lib/i18n/language-context";
import { removeHistoryEntries } from "../../lib/offline/download-history";
import type { FolderKind } from "../../lib/offline/download-paths";
import { cancelDownload, startDownload } from "../../lib/offline/file-downloads";
import { canRetry, type FailureReason, failureReason } from "../../lib/failures/failure-reason";
import { showAlert } from "../dialogs/alert-store";
import { DownloadProgressDialog } from "../dialogs/download-progress-dialog";
import { failureText } from "../../lib/failures/failure-text";

export interface DownloadControlProps {
  url: string;
  /** Sanitised, without extension. */
  fileName: string;
  folder: FolderKind;
  displayName: string;
  modelId: string | number;
  albumId?: string | number;
  /**
   * Told false when a download starts, and true once the host has answered that it completed:
   * the file is in place only then (the last 100 % report comes before the final rename).
   */
  onFinished?: (finished: boolean) => void;
  /** Shown instead of the "Download mp3" text while idle. */
  icon?: ReactNode;
}

const NO_PROGRESS: DownloadProgress = { percent: 0, downloadSize: 0, totalSize: 0 };

/** Downloads an item's audio into the Downloads tree, with its progress beside it and in a dialog. */
export function DownloadControl({
  url,
  fileName,
  folder,
  displayName,
  modelId,
  albumId,
  onFinished,
  icon,
}: DownloadControlProps) {
  const { t } = useTranslation();
  const { lng } = useLanguage();
  const [busy, setBusy] = useState(false);
  const [dialogOpen, setDialogOpen] = useState(false);
  // Lists show hundreds of these: the dialog is only built once a download has asked for it.
  const [dialogUsed, setDialogUsed] = useState(false);
  const [progress, setProgress] = useState<DownloadProgress>(NO_PROGRESS);
  const [failure, setFailure] = useState<FailureReason | undefined>();
  // A download the user cancelled ends in an error too, which is no failure to show.
  const cancelled = useRef(false);

  const start = async () => {
    if (!navigator.onLine) {
      void showAlert(t("alert.cannot_download"));
      return;
    }
    setProgress(NO_PROGRESS);
    setFailure(undefined);
    cancelled.current = false;
    setDialogOpen(true);
    setDialogUsed(true);
    setBusy(true);
    onFinished?.(false);
    try {
      const result = await startDownload({
        locale: lng,
        url,
        folder,
        fileName,
        modelId,
        displayName,
        albumId,
        ext: "mp3",
        onProgress: setProgress,
      });
      if (result.status === "Completed") onFinished?.(true);
      else if (result.status === "Failed" && !cancelled.current) setFailure("unknown");
    } catch (error) {
      console.error("❌ Download failed:", error);
      if (!cancelled.current) setFailure(failureReason(error));
    } finally {
      setBusy(false);
    }
  };

  const cancel = async () => {
    cancelled.current = true;
    try {
      await cancelDownload(modelId);
    } catch (error) {
      console.error(error);
    }
    removeHistoryEntries(modelId);
  };

  return (
    <>
      <button
        type="button"
        disabled={busy}
        onClick={() => void start()}
        aria-label={t("button.audio")}
        className="inline-flex cursor-pointer items-center gap-2 rounded-md border border-ocean px-2 py-1 text-sm text-ocean focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none disabled:cursor-default dark:border-white dark:text-white"
      >
        {busy ? <ProgressFigures progress={progress} /> : (icon ?? t("button.audio"))}
      </button>
      {dialogUsed ? (
        <DownloadProgressDialog
          open={dialogOpen}
          onClose={() => setDialogOpen(false)}
          title={t("download.waiting_for_downloaded_audio")}
          progress={progress}
          onCancel={() => void cancel()}
          failure={failure === undefined ? undefined : audioFailureText(t, failure)}
          onRetry={failure === undefined || canRetry(failure) ? () => void start() : undefined}
        />
      ) : null}
    </>
  );
}

// The recording's own text already tells a reader to check the connection.
function audioFailureText(t: TFunction, reason: FailureReason): string {
  return reason === "no_connection" ? t("download.audio_failed") : failureText(t, "audio", reason);
}

function ProgressFigures({ progress }: { progress: DownloadProgress }) {
  const filled = Math.min(100, Math.max(0, progress.percent));
  return (
    <span className="flex items-center gap-2">
      <span
        role="progressbar"
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={filled}
        className="h-2 w-16 overflow-hidden rounded-full bg-gray-300"
      >
        <span className="block h-full bg-ocean" style={{ width: `${filled}%` }} />
      </span>
      <span>{progress.percent}%</span>
      {progress.totalSize > 0 ? (
        <span>
          {progress.downloadSize}M / {progress.totalSize}M
        </span>
      ) : null}
    </span>
  );
}
