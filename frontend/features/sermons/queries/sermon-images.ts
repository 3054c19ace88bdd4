// A sermon's picture, read by the host from the database and shown through an in-memory address.
import { fetchBlob } from "../../../shared/lib/bridge/commands";
import { exists } from "../../../shared/lib/bridge/fs";
import { appDataDir } from "../../../shared/lib/bridge/path";
import { locateDatabase } from "../../../shared/lib/data/database-location";

export interface SermonImage {
  name: string;
  blobUrl: string | null;
}

/** The picture's bytes, or null when the database is not on disk; fails when it has no picture. */
async function imageBytes(locale: string, isCommon: boolean, name: string) {
  const info = await locateDatabase(locale, isCommon);
  // The host would create an empty database file for a missing path.
  if (!(await exists(info.dbpath, { baseDir: "AppData" }))) return null;
  return fetchBlob({ dbPath: `${await appDataDir()}/${info.dbpath}`, name });
}

async function imageFrom(locale: string, isCommon: boolean, name: string): Promise<SermonImage> {
  const bytes = await imageBytes(locale, isCommon, name);
  if (!bytes) return { name, blobUrl: null };
  return { name, blobUrl: URL.createObjectURL(new Blob([new Uint8Array(bytes)])) };
}

export const sermonImage = (locale: string, name: string) => imageFrom(locale, false, name);

export const commonSermonImage = (locale: string, name: string) => imageFrom(locale, true, name);

/**
 * The bytes of a sermon's picture as the reader finds it: in the locale's database, else in the
 * common one; undefined when neither has it or the locale's database is not on disk.
 */
export async function sermonPictureBytes(
  locale: string,
  name: string,
): Promise<Uint8Array | undefined> {
  try {
    return (await imageBytes(locale, false, name)) ?? undefined;
  } catch {
    try {
      return (await imageBytes(locale, true, name)) ?? undefined;
    } catch (error) {
      console.error(`Picture ${name} found in neither database:`, error);
      return undefined;
    }
  }
}
