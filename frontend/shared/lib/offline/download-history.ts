// The download history in local storage: one record per kept file, rewritten whole on each change.
import type { FolderKind } from "./download-paths";

export const HISTORY_KEY = "download_history";

export type DownloadStatus = "downloading" | "completed" | "error" | "cancelled";

export interface DownloadRecord {
  fileName: string;
  fileOriginalName: string;
  url: string;
  lng: string;
  folder: FolderKind | string;
  progress: number;
  downloadedSize: number;
  totalSize: number;
  status: DownloadStatus;
  modelId: string | number;
  albumId?: string | number;
}

// Only non-objects are dropped: a record missing a field still shows and can be removed.
function isRecord(value: unknown): value is DownloadRecord {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** Parses stored text; anything unreadable counts as an empty history. */
export function parseHistory(text: string | null): DownloadRecord[] {
  if (text === null) return [];
  try {
    const value: unknown = JSON.parse(text);
    return Array.isArray(value) ? value.filter(isRecord) : [];
  } catch {
    return [];
  }
}

export function readHistory(): DownloadRecord[] {
  try {
    return parseHistory(localStorage.getItem(HISTORY_KEY));
  } catch (error) {
    console.error("Cannot read the download history:", error);
    return [];
  }
}

export function writeHistory(records: readonly DownloadRecord[]): void {
  localStorage.setItem(HISTORY_KEY, JSON.stringify(records));
}

const sameFile = (a: DownloadRecord, b: DownloadRecord) =>
  a.fileName === b.fileName && a.folder === b.folder;

const sameModel = (a: string | number, b: string | number) => String(a) === String(b);

/** Replaces the record of the same file and folder, or appends it. */
export function upsertHistoryEntry(record: DownloadRecord): void {
  const records = readHistory();
  const at = records.findIndex((r) => sameFile(r, record));
  if (at >= 0) records[at] = record;
  else records.push(record);
  writeHistory(records);
}

export function removeHistoryEntries(modelId: string | number): void {
  writeHistory(readHistory().filter((r) => !sameModel(r.modelId, modelId)));
}

// Set once the records of an earlier run were looked at. Session storage outlives a reload of the
// page (when the host's downloads run on) but not the program.
const INTERRUPTED_CHECKED_KEY = "download_history_checked";

/**
 * Marks "error" every record an earlier run of the program left "downloading": no download
 * outlives the program (a closing host stops them; a killed one ends them with it), so without
 * this a download cut short by a crash would show as running for ever. Once per program start;
 * answers how many records changed.
 */
export function failInterruptedDownloads(): number {
  try {
    if (sessionStorage.getItem(INTERRUPTED_CHECKED_KEY) !== null) return 0;
    sessionStorage.setItem(INTERRUPTED_CHECKED_KEY, "1");
    const records = readHistory();
    const interrupted = records.filter((r) => r.status === "downloading").length;
    if (interrupted > 0) {
      writeHistory(
        records.map((r) => (r.status === "downloading" ? { ...r, status: "error" as const } : r)),
      );
    }
    return interrupted;
  } catch (error) {
    console.error("Cannot check the download history:", error);
    return 0;
  }
}

export function clearDownloadHistory(): void {
  localStorage.removeItem(HISTORY_KEY);
}

/** The record after ("+") or before ("-") the first one of `modelId`, clamped to the list's ends. */
export function historyNeighbour(
  modelId: string | number,
  direction: "+" | "-",
  records: readonly DownloadRecord[] = readHistory(),
): DownloadRecord | undefined {
  const at = records.findIndex((r) => sameModel(r.modelId, modelId));
  if (at < 0) return undefined;
  const next = direction === "+" ? Math.min(at + 1, records.length - 1) : Math.max(at - 1, 0);
  return records[next];
}
