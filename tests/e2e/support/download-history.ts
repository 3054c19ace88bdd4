// The download history file every copy of the program on a home shares (the data folder's
// download-history.db), written here as another copy writes it: one record a row.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";

import { eventually } from "./scenario";

export const historyFile = (dataDir: string) =>
  path.join(dataDir, "download-history.db");

const quoted = (text: string) => `'${text.replace(/'/g, "''")}'`;

const sqlite = (file: string, sql: string) =>
  execFileSync("sqlite3", ["-cmd", ".timeout 5000", file, sql], {
    encoding: "utf8",
  });

/** Waits for the page to have made the file and its table (once its first screen is up), then
 * runs `sql` on it. */
async function onHistory(dataDir: string, sql: string): Promise<void> {
  const file = historyFile(dataDir);
  await eventually(
    async () =>
      existsSync(file) &&
      sqlite(
        file,
        "SELECT count(*) FROM sqlite_master WHERE name = 'downloads';",
      ).trim() === "1",
    (made) => made,
    "the shared download history file",
  );
  sqlite(file, sql);
}

/** Writes records (objects as the page keeps them): a new one after those the file holds, one of
 * the same file and folder in its place. */
export function putHistoryRecords(
  dataDir: string,
  records: Record<string, unknown>[],
): Promise<void> {
  const rows = records.map((r) =>
    [r.folder, r.fileName, r.modelId, JSON.stringify(r)]
      .map((value) => quoted(String(value)))
      .join(", "),
  );
  return onHistory(
    dataDir,
    `INSERT INTO downloads (folder, file_name, model_id, record) VALUES (${rows.join("), (")})` +
      " ON CONFLICT (folder, file_name) DO UPDATE SET model_id = excluded.model_id, record = excluded.record;",
  );
}

/** Empties the file, as removing every record from the downloads menu does. */
export function clearHistoryFile(dataDir: string): Promise<void> {
  return onHistory(dataDir, "DELETE FROM downloads;");
}
