// Typed calls of the host commands.
import { transport } from "./transport";

export interface DbInfo {
  subdir: string;
  lang: string;
  dbname: string;
  dbpath: string;
  is_common: boolean;
}

export interface ProgressRecord {
  id: string;
  file_path: string;
  percent: number | null;
  downloaded_mb: number;
  total_mb: number;
  status: "Downloading" | "Completed" | "Cancelled" | "Failed";
}

export function resolveDbInfo(args: {
  initial: string;
  isCommon: boolean;
  appDbName: string;
  commonDbName: string;
}): Promise<DbInfo> {
  return transport().call("resolve_db_info", args) as Promise<DbInfo>;
}

/** The image's bytes, exactly as stored. */
export function fetchBlob(args: { dbPath: string; name: string }): Promise<Uint8Array> {
  return transport().callBytes("fetch_blob", args);
}

export function openFile(path: string): Promise<null> {
  return transport().call("open_file", { path }) as Promise<null>;
}

export function downloadAudio(args: {
  id: string;
  url: string;
  fileFullPath: string;
}): Promise<ProgressRecord> {
  return transport().call("download_audio", args) as Promise<ProgressRecord>;
}

/**
 * Fetches the database of `initial` from its signed address into its place in the data folder,
 * with `download_progress` events under `id`. Fails when the file is not a whole, sound database.
 */
export function downloadDatabaseFile(args: {
  id: string;
  url: string;
  initial: string;
  isCommon: boolean;
}): Promise<ProgressRecord> {
  return transport().call("download_database", args) as Promise<ProgressRecord>;
}

export function cancelDownload(id: string): Promise<boolean> {
  return transport().call("cancel_download", { id }) as Promise<boolean>;
}

/** PDF bytes of a document drawn by the host; `request` is the framed document (core/pdf). */
export function renderPdf(request: Uint8Array): Promise<Uint8Array> {
  return transport().callBytes("render_pdf", {}, request);
}
