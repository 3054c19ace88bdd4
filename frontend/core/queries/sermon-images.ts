// A sermon's picture, read by the host from the database and shown through an in-memory address.
import { fetchBlob } from "../bridge/commands";
import { exists } from "../bridge/fs";
import { appDataDir } from "../bridge/path";
import { locateDatabase } from "../data/database-location";

export interface SermonImage {
  name: string;
  blobUrl: string | null;
}

async function imageFrom(locale: string, isCommon: boolean, name: string): Promise<SermonImage> {
  const info = await locateDatabase(locale, isCommon);
  // The host would create an empty database file for a missing path.
  if (!(await exists(info.dbpath, { baseDir: "AppData" }))) return { name, blobUrl: null };
  const bytes = await fetchBlob({ dbPath: `${await appDataDir()}/${info.dbpath}`, name });
  return { name, blobUrl: URL.createObjectURL(new Blob([new Uint8Array(bytes)])) };
}

export const sermonImage = (locale: string, name: string) => imageFrom(locale, false, name);

export const commonSermonImage = (locale: string, name: string) => imageFrom(locale, true, name);
