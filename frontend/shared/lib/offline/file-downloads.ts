// Downloads of kept files through the host, mirrored into the download history.
import {
  cancelDownload as cancelHostDownload,
  downloadAudio,
  type ProgressRecord,
} from "../bridge/commands";
import { listen } from "../bridge/events";
import { type ProgressCallback, roundHostProgress } from "../data/download-progress";
import {
  failInterruptedDownloads,
  readHistory,
  upsertHistoryEntry,
  type DownloadRecord,
  type DownloadStatus,
} from "./download-history";
import { buildDownloadPath, type FolderKind } from "./download-paths";
import { absoluteDownloadPath } from "./offline-files";

const FINAL_STATUS: Partial<Record<ProgressRecord["status"], DownloadStatus>> = {
  Failed: "error",
  Cancelled: "cancelled",
  Completed: "completed",
};

/** The record after one host event: new figures, and the final status when there is one. */
export function applyProgressEvent(record: DownloadRecord, event: ProgressRecord): DownloadRecord {
  const rounded = roundHostProgress(event);
  return {
    ...record,
    progress: rounded.percent,
    downloadedSize: rounded.downloadSize,
    totalSize: rounded.totalSize,
    status: FINAL_STATUS[event.status] ?? record.status,
  };
}

function logStatus(id: string, status: ProgressRecord["status"]): void {
  if (status === "Failed") console.error(`Téléchargement ${id} échoué`);
  else if (status === "Cancelled") console.warn(`Téléchargement ${id} annulé`);
  else if (status === "Completed") console.log(`Téléchargement ${id} terminé`);
}

const isStored = (record: DownloadRecord) =>
  readHistory().some((r) => r.fileName === record.fileName && r.folder === record.folder);

export interface StartDownloadOptions {
  locale: string;
  url: string;
  folder: FolderKind;
  /** Sanitised, without extension. */
  fileName: string;
  modelId: string | number;
  onProgress?: ProgressCallback;
  displayName?: string;
  albumId?: string | number;
  ext?: string;
}

/**
 * Downloads a file into the Downloads tree and records it in the history. Completes when the
 * host's download does; its failure reaches the caller.
 */
export async function startDownload({
  locale,
  url,
  folder,
  fileName,
  modelId,
  onProgress,
  displayName = "",
  albumId,
  ext = "mp3",
}: StartDownloadOptions): Promise<ProgressRecord> {
  const relative = await buildDownloadPath(locale, folder, fileName, ext);
  const fileFullPath = await absoluteDownloadPath(relative);
  const id = String(modelId);
  let record: DownloadRecord = {
    fileName,
    fileOriginalName: displayName,
    url,
    lng: locale,
    folder,
    progress: 0,
    downloadedSize: 0,
    totalSize: 0,
    status: "downloading",
    modelId,
    ...(albumId === undefined ? {} : { albumId }),
  };
  // Before this run's first record, so that it is not taken for one an earlier run left.
  failInterruptedDownloads();
  upsertHistoryEntry(record);

  const unlisten = onProgress
    ? await listen("download_progress", ({ payload }) => {
        const event = payload as ProgressRecord;
        if (event?.id !== id) return;
        // A record the user removed while it downloaded stays removed.
        const stored = isStored(record);
        record = applyProgressEvent(record, event);
        onProgress(roundHostProgress(event));
        logStatus(id, event.status);
        if (stored) upsertHistoryEntry(record);
      })
    : undefined;

  try {
    return await downloadAudio({ id, url, fileFullPath });
  } catch (error) {
    // A failure the host reported through no final event (refused request, unreachable server,
    // disk error) would otherwise leave the record "downloading" for ever.
    if (record.status === "downloading" && isStored(record)) {
      record = { ...record, status: "error" };
      upsertHistoryEntry(record);
    }
    throw error;
  } finally {
    unlisten?.();
  }
}

/** Asks the host to stop the download of `modelId`; true when one was running. */
export async function cancelDownload(modelId: string | number): Promise<boolean> {
  const answer = await cancelHostDownload(String(modelId));
  console.log("clear data", answer);
  return answer;
}
