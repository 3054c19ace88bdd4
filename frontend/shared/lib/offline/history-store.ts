// The download history shared by every copy of the program on one home: a small SQLite file in
// the data folder, changed one record at a time, each change its own statement (so its own
// transaction, with SQLite's locks between copies). No copy ever writes the whole list back, so
// none can drop a record another copy wrote.
import type { Transport } from "../bridge/transport";
import type { DownloadRecord } from "./download-history";

export const HISTORY_FILE = "download-history.db";

const SCHEMA =
  "CREATE TABLE IF NOT EXISTS downloads (folder TEXT NOT NULL, file_name TEXT NOT NULL, " +
  "model_id TEXT NOT NULL, record TEXT NOT NULL, PRIMARY KEY (folder, file_name))";

// An update keeps the row's rowid, so a record keeps its place in the list.
const UPSERT =
  "INSERT INTO downloads (folder, file_name, model_id, record) VALUES (?, ?, ?, ?) " +
  "ON CONFLICT (folder, file_name) DO UPDATE SET model_id = excluded.model_id, " +
  "record = excluded.record";

export interface HistoryStore {
  /** Every record, in the order they were first written. */
  all(): Promise<DownloadRecord[]>;
  /** Writes the record of the same file and folder, or adds it. */
  upsert(record: DownloadRecord): Promise<void>;
  /** Adds the record unless one of the same file and folder is there. */
  add(record: DownloadRecord): Promise<void>;
  removeModel(modelId: string | number): Promise<void>;
  clear(): Promise<void>;
}

function row(record: DownloadRecord): unknown[] {
  return [
    String(record.folder),
    String(record.fileName),
    String(record.modelId),
    JSON.stringify(record),
  ];
}

function parsed(text: unknown): DownloadRecord | undefined {
  try {
    const value: unknown = JSON.parse(String(text));
    return typeof value === "object" && value !== null && !Array.isArray(value)
      ? (value as DownloadRecord)
      : undefined;
  } catch {
    return undefined;
  }
}

/** Opens the history file in the data folder, making it on the first run (`created`). */
export async function openHistoryStore(
  bridge: Transport,
): Promise<{ store: HistoryStore; created: boolean }> {
  const options = { baseDir: "AppData" };
  const created = !(await bridge.call("plugin:fs|exists", { path: HISTORY_FILE, options }));
  if (created) {
    // An empty file is an empty SQLite database; the SQL service opens only files that exist.
    await bridge.callBytes(
      "plugin:fs|write_file",
      { path: HISTORY_FILE, options },
      new Uint8Array(),
    );
  }
  const folder = (await bridge.call("plugin:path|resolve_directory", {
    directory: "AppData",
  })) as string;
  const file = (await bridge.call("plugin:path|join", { paths: [folder, HISTORY_FILE] })) as string;
  const db = (await bridge.call("plugin:sql|load", { db: `sqlite:${file}` })) as string;
  const execute = async (query: string, values: unknown[] = []) => {
    await bridge.call("plugin:sql|execute", { db, query, values });
  };
  await execute(SCHEMA);
  const store: HistoryStore = {
    all: async () => {
      const rows = (await bridge.call("plugin:sql|select", {
        db,
        query: "SELECT record FROM downloads ORDER BY rowid",
        values: [],
      })) as { record: unknown }[];
      return rows.flatMap((r) => parsed(r.record) ?? []);
    },
    upsert: (record) => execute(UPSERT, row(record)),
    add: (record) =>
      execute(
        "INSERT INTO downloads (folder, file_name, model_id, record) VALUES (?, ?, ?, ?) " +
          "ON CONFLICT DO NOTHING",
        row(record),
      ),
    removeModel: (modelId) =>
      execute("DELETE FROM downloads WHERE model_id = ?", [String(modelId)]),
    clear: () => execute("DELETE FROM downloads"),
  };
  return { store, created };
}
