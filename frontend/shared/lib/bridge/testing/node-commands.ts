// The host commands, re-done for the test double with the host's rules and error texts.
import {
  appendFileSync,
  closeSync,
  mkdirSync,
  openSync,
  readSync,
  renameSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import path from "node:path";
import Database from "better-sqlite3";
import type { DbInfo, ProgressRecord } from "../commands";

type Args = Record<string, unknown>;

const LOCALE = /^[A-Za-z]{2}-[A-Za-z]{2,4}$/;

function text(args: Args, key: string): string {
  const value = args[key];
  if (typeof value !== "string") throw new Error(`missing or mistyped argument: ${key}`);
  return value;
}

export function resolveDbInfo(args: Args): DbInfo {
  const initial = text(args, "initial");
  const isCommon = args.isCommon;
  if (typeof isCommon !== "boolean") throw new Error("missing or mistyped argument: isCommon");
  const appDbName = text(args, "appDbName");
  const commonDbName = text(args, "commonDbName");
  // JavaScript's "$" never matches before a final line feed without the m flag, as required.
  if (!LOCALE.test(initial)) {
    throw new Error(`Invalid format: ${initial} must be in the format 'AA-AA{BC}'`);
  }
  const [folder = "", lang = ""] = initial.toLowerCase().split("-");
  if (isCommon) {
    const dbname = `${commonDbName}.db`;
    return { subdir: "common", lang, dbname, dbpath: `common/${dbname}`, is_common: true };
  }
  const dbname = `${appDbName}_${lang}.db`;
  return { subdir: folder, lang, dbname, dbpath: `${folder}/${dbname}`, is_common: false };
}

export function fetchBlob(args: Args): Uint8Array {
  const dbPath = text(args, "dbPath");
  const name = text(args, "name");
  // The host opens read-write and would create the file; the double refuses a missing file so a
  // test notices a caller that forgot to check first.
  const db = new Database(dbPath, { fileMustExist: true });
  try {
    const row = db.prepare("SELECT file FROM image_sermons WHERE name = ?").get(name) as
      { file: unknown } | undefined;
    if (!row) throw new Error("Query returned no rows");
    if (!Buffer.isBuffer(row.file)) throw new Error("Invalid column type: file is not a BLOB");
    return new Uint8Array(row.file);
  } finally {
    db.close();
  }
}

/** Destination with its extension replaced by "tmp". */
function temporaryPath(destination: string): string {
  const ext = path.extname(destination);
  return (ext ? destination.slice(0, -ext.length) : destination) + ".tmp";
}

/** Empty when `file` has the SQLite header and passes quick_check; else what is wrong. */
function databaseFileProblem(file: string): string {
  const header = Buffer.alloc(16);
  const fd = openSync(file, "r");
  const read = readSync(fd, header, 0, 16, 0);
  closeSync(fd);
  if (read < 16 || header.toString("latin1") !== "SQLite format 3\0")
    return "file is not a database";
  let db: Database.Database | undefined;
  try {
    db = new Database(file, { readonly: true, fileMustExist: true });
    const rows = db.pragma("quick_check", { simple: false }) as { quick_check: string }[];
    const fault = rows.map((r) => r.quick_check).find((r) => r !== "ok" && !r.startsWith("***"));
    return rows[0]?.quick_check === "ok" ? "" : (fault ?? "database disk image is malformed");
  } catch (error) {
    return error instanceof Error ? error.message : String(error);
  } finally {
    db?.close();
  }
}

interface TransferRules {
  /** A body without a declared length is refused. */
  requireLength?: boolean;
  /** Empty when the complete file may take its name; otherwise the error. */
  check?: (file: string) => string;
}

/**
 * A small version of the host's download manager: streams to a temporary file, sends one
 * `download_progress` per chunk and stops at the next chunk once cancelled.
 */
export class NodeDownloads {
  private readonly flags = new Map<string, { cancelled: boolean }>();

  constructor(private readonly emit: (event: string, payload: ProgressRecord) => void) {}

  cancel(args: Args): boolean {
    const id = text(args, "id");
    const flag = this.flags.get(id);
    if (!flag) return false;
    this.flags.delete(id);
    flag.cancelled = true;
    return true;
  }

  download(args: Args): Promise<ProgressRecord> {
    return this.transfer(text(args, "id"), text(args, "url"), text(args, "fileFullPath"));
  }

  /** `download_database`: the destination is where `resolve_db_info` puts the database. */
  downloadDatabase(args: Args, dataDir: string): Promise<ProgressRecord> {
    const id = text(args, "id");
    const url = text(args, "url");
    const info = resolveDbInfo({ ...args, appDbName: "vigil9q4x", commonDbName: "common" });
    mkdirSync(path.join(dataDir, info.subdir), { recursive: true });
    return this.transfer(id, url, path.join(dataDir, info.dbpath), {
      requireLength: true,
      check: databaseFileProblem,
    });
  }

  private async transfer(
    id: string,
    url: string,
    filePath: string,
    rules: TransferRules = {},
  ): Promise<ProgressRecord> {
    const flag = { cancelled: false };
    this.flags.set(id, flag);
    const record = (received: number, total: number, status: ProgressRecord["status"]) => {
      const percent = (received / total) * 100;
      return {
        id,
        file_path: filePath,
        percent: Number.isFinite(percent) ? percent : null,
        downloaded_mb: received / 1048576,
        total_mb: total / 1048576,
        status,
      };
    };
    const response = await fetch(url);
    if (!response.ok) {
      this.flags.delete(id);
      flag.cancelled = true;
      this.emit("download_progress", { ...record(0, 0, "Failed"), percent: 0 });
      throw new Error("Upstream error");
    }
    const length = response.headers.get("content-length");
    if (rules.requireLength && length === null) {
      this.flags.delete(id);
      this.emit("download_progress", { ...record(0, 0, "Failed"), percent: 0 });
      throw new Error("No content-length header in response.");
    }
    const total = Number(length ?? 0) || 0;
    const temp = temporaryPath(filePath);
    writeFileSync(temp, new Uint8Array());
    let received = 0;
    if (response.body) {
      for await (const chunk of response.body) {
        if (flag.cancelled) {
          this.emit("download_progress", record(received, total, "Cancelled"));
          rmSync(temp, { force: true });
          throw new Error("Download cancelled");
        }
        received += chunk.length;
        appendFileSync(temp, chunk);
        this.emit("download_progress", record(received, total, "Downloading"));
      }
    }
    const problem = rules.check?.(temp) ?? "";
    if (problem !== "") {
      rmSync(temp, { force: true });
      this.flags.delete(id);
      this.emit("download_progress", record(received, total, "Failed"));
      throw new Error(problem);
    }
    renameSync(temp, filePath);
    this.flags.delete(id);
    flag.cancelled = true;
    const done = { ...record(total, total, "Completed"), percent: 100 };
    this.emit("download_progress", done);
    return done;
  }
}

export function openFile(args: Args): null {
  // Nothing is started under test; the call log shows what would have been opened.
  text(args, "path");
  return null;
}
