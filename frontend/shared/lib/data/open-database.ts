// Opening a content database: find it, fetch it when it is absent, load it through the SQL
// service. The SQL service keeps the connection (and reopens a file replaced whole); the page
// keeps the opened handle, so a query does not first pay the calls that find and load it.
import { databaseDownloadAddress } from "../api/content-api";
import { exists, remove } from "../bridge/fs";
import { load, type SqlHandle } from "../bridge/sql";
import { transport, type Transport } from "../bridge/transport";
import { absoluteDatabasePath, locateDatabase } from "./database-location";
import { fetchDatabaseIfAbsent } from "./download-database";
import type { CancelTest, ProgressCallback } from "./download-progress";

// Opened handles per bridge (each unit test installs its own) and per database.
const opened = new WeakMap<Transport, Map<string, SqlHandle>>();

function openedOn(bridge: Transport): Map<string, SqlHandle> {
  let handles = opened.get(bridge);
  if (!handles) opened.set(bridge, (handles = new Map()));
  return handles;
}

const keyOf = (locale: string, isCommon: boolean) => `${isCommon ? "common" : "content"}:${locale}`;

/**
 * `handle`, forgotten when a query on it fails because its file is gone (deleted behind the
 * page): that select is asked again through a fresh open, which fetches the file as the first
 * open would. Any other failure is the query's own and is passed on.
 */
function remembered(
  handles: Map<string, SqlHandle>,
  key: string,
  handle: SqlHandle,
  fileIsThere: () => Promise<boolean>,
  reopen: () => Promise<SqlHandle>,
): SqlHandle {
  const forget = () => {
    if (handles.get(key) === kept) handles.delete(key);
  };
  const kept: SqlHandle = {
    path: handle.path,
    select: async (query, values) => {
      try {
        return await handle.select(query, values);
      } catch (error) {
        if (await fileIsThere().catch(() => true)) throw error;
        forget();
        return (await reopen()).select(query, values);
      }
    },
    execute: async (query, values) => {
      try {
        return await handle.execute(query, values);
      } catch (error) {
        if (!(await fileIsThere().catch(() => true))) forget();
        throw error;
      }
    },
    close: async () => {
      forget();
      return handle.close();
    },
  };
  return kept;
}

export async function openDatabase(
  locale: string,
  isCommon = false,
  onProgress?: ProgressCallback,
  isCancelled?: CancelTest,
): Promise<SqlHandle> {
  const handles = openedOn(transport());
  const key = keyOf(locale, isCommon);
  const known = handles.get(key);
  if (known) return known;
  const handle = await findAndLoad(locale, isCommon, onProgress, isCancelled);
  const kept = remembered(
    handles,
    key,
    handle,
    () => databaseExists(locale, isCommon),
    () => openDatabase(locale, isCommon),
  );
  handles.set(key, kept);
  return kept;
}

async function findAndLoad(
  locale: string,
  isCommon: boolean,
  onProgress?: ProgressCallback,
  isCancelled?: CancelTest,
): Promise<SqlHandle> {
  const info = await locateDatabase(locale, isCommon);
  const path = await absoluteDatabasePath(info);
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
  openedOn(transport()).delete(keyOf(locale, isCommon));
  const info = await locateDatabase(locale, isCommon);
  await remove(info.dbpath, { baseDir: "AppData" });
  // The host's verse index beside it would otherwise stay behind, unused.
  const index = `${info.dbpath}.trigrams`;
  if (await exists(index, { baseDir: "AppData" })) await remove(index, { baseDir: "AppData" });
}
