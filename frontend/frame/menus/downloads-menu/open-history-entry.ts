// Opening a download-history record: documents outside the application, audio in the player.
import type { AudioTrack } from "../../../shared/lib/player/audio-track";
import type { DownloadRecord } from "../../../shared/lib/offline/download-history";
import { buildDownloadPath } from "../../../shared/lib/offline/download-paths";
import { openDownloadedFile } from "../../../shared/lib/offline/offline-files";

/** Sanitised names lose their dots, so a document "Plan.pdf" is kept as "Planpdf". */
export const isDocument = (record: DownloadRecord) => record.fileName.endsWith("pdf");

export async function openHistoryEntry(
  record: DownloadRecord,
  setAudio: (track: AudioTrack) => void,
): Promise<void> {
  if (isDocument(record)) {
    await openDownloadedFile(await buildDownloadPath(record.lng, "Others", record.fileName, "pdf"));
    return;
  }
  setAudio({
    url: record.url,
    title: record.fileOriginalName,
    modelId: record.modelId,
    albumId: record.albumId,
    autoplay: true,
    historyMarker: record.fileOriginalName,
  });
}
