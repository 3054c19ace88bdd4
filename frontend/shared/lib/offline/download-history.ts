// The download history: one record per kept file. This copy of the program works on its list in
// local storage, rewritten whole on each change; once shared (shareHistory), each change also goes,
// one record at a time, to the history file every copy on the home shares, and the list is taken
// back from that file every second, so records other copies write show here and none is lost.
import { transport, type Transport } from "../bridge/transport";
import type { FolderKind } from "./download-paths";
import { type HistoryStore, openHistoryStore } from "./history-store";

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

interface Shared {
  store: HistoryStore;
  /** The changes sent so far, in order: each waits for the one before. */
  sent: Promise<void>;
  /** How many changes this copy made, so a list read from the file meanwhile is not taken. */
  changes: number;
}

let shared: Shared | undefined;
// Changes made before the file was joined (the start's interrupted downloads), sent on joining.
let early: ((store: HistoryStore) => Promise<void>)[] = [];

function send(change: (store: HistoryStore) => Promise<void>): void {
  const s = shared;
  if (!s) {
    early.push(change);
    return;
  }
  s.changes += 1;
  s.sent = s.sent
    .then(() => change(s.store))
    .catch((error: unknown) => console.error("Cannot store the download history:", error));
}

function writeLocal(records: readonly DownloadRecord[]): void {
  localStorage.setItem(HISTORY_KEY, JSON.stringify(records));
}

/** Stores the list; shared, each of its records is written to the file (none is removed there). */
export function writeHistory(records: readonly DownloadRecord[]): void {
  writeLocal(records);
  for (const record of records) send((store) => store.upsert(record));
}

/**
 * Joins the history file every copy of the program on this home shares: this copy's records that
 * the file lacks go into it (the earlier list, or changes a closing or killed run had no time to
 * send; a record another copy removed meanwhile may so come back, but none is lost), and from then
 * on the list is the file's.
 */
export async function shareHistory(bridge: Transport = transport()): Promise<void> {
  const { store } = await openHistoryStore(bridge);
  for (const record of readHistory()) await store.add(record);
  // Changes made while joining wait in the same queue, so none is left behind.
  for (let change = early.shift(); change; change = early.shift()) await change(store);
  shared = { store, sent: Promise.resolve(), changes: 0 };
  await pullSharedHistory();
}

/** Stops sharing and forgets what was not sent (tests; a page that goes away simply stops). */
export function unshareHistory(): void {
  shared = undefined;
  early = [];
}

/** Takes the shared file's list as this copy's, unless this copy changed its list meanwhile. */
export async function pullSharedHistory(): Promise<void> {
  const s = shared;
  if (!s) return;
  const before = s.changes;
  await s.sent;
  const records = await s.store.all();
  if (shared === s && s.changes === before) writeLocal(records);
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
  writeLocal(records);
  send((store) => store.upsert(record));
}

export function removeHistoryEntries(modelId: string | number): void {
  writeLocal(readHistory().filter((r) => !sameModel(r.modelId, modelId)));
  send((store) => store.removeModel(modelId));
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
    const interrupted = records.filter((r) => r.status === "downloading");
    for (const record of interrupted) upsertHistoryEntry({ ...record, status: "error" });
    return interrupted.length;
  } catch (error) {
    console.error("Cannot check the download history:", error);
    return 0;
  }
}

export function clearDownloadHistory(): void {
  localStorage.removeItem(HISTORY_KEY);
  send((store) => store.clear());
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
