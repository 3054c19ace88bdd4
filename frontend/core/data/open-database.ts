// Opening a content database: find it, fetch it when it is absent, load it through the SQL
// service. Every query opens again; the SQL service keeps the connection itself.
import { databaseDownloadAddress } from "../api/content-api";
import { exists, mkdir, remove } from "../bridge/fs";
import { load, type SqlHandle } from "../bridge/sql";
import { absoluteDatabasePath, locateDatabase } from "./database-location";
import { fetchDatabaseIfAbsent } from "./download-database";
import type { CancelTest, ProgressCallback } from "./download-progress";

export async function openDatabase(
  locale: string,
  isCommon = false,
  onProgress?: ProgressCallback,
  isCancelled?: CancelTest,
): Promise<SqlHandle> {
  const info = await locateDatabase(locale, isCommon);
  const path = await absoluteDatabasePath(info);
  await mkdir(info.subdir, { baseDir: "AppData", recursive: true });
  // A failed download goes on to the load, so the caller sees the load's error.
  await fetchDatabaseIfAbsent(
    info,
    databaseDownloadAddress(locale, isCommon),
    locale,
    isCommon,
    onProgress,
    isCancelled,
  );
  return load(`sqlite:${path}`);
}

export async function databaseExists(locale: string, isCommon = false): Promise<boolean> {
  const info = await locateDatabase(locale, isCommon);
  return exists(info.dbpath, { baseDir: "AppData" });
}

export async function deleteDatabase(locale: string, isCommon = false): Promise<void> {
  const info = await locateDatabase(locale, isCommon);
  await remove(info.dbpath, { baseDir: "AppData" });
  // The host's verse index beside it would otherwise stay behind, unused.
  const index = `${info.dbpath}.trigrams`;
  if (await exists(index, { baseDir: "AppData" })) await remove(index, { baseDir: "AppData" });
}
