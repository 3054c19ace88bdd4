// Kept files on disk: finding one for the player, and opening documents outside the application.
import { openFile } from "../bridge/commands";
import { exists, readDir } from "../bridge/fs";
import { downloadDir } from "../bridge/path";
import { downloadLocation, type FolderKind } from "./download-paths";
import { sanitiseFileName } from "./file-names";

export interface OfflineFile {
  /** Relative to the Downloads folder. */
  relativePath: string;
  absolutePath: string;
}

/** The absolute form of a path relative to the Downloads folder. */
export async function absoluteDownloadPath(relativePath: string): Promise<string> {
  return `${await downloadDir()}/${relativePath}`;
}

/** Where the kept copy of an item would be, relative to the Downloads folder. */
export function keptFilePath(locale: string, kind: FolderKind, name: string, ext = "mp3"): string {
  return downloadLocation(locale, kind, sanitiseFileName(name), ext).path;
}

/**
 * The relative paths of the files kept in one folder kind of a language: one listing of the
 * folder answers for every item of a long list, where one check per item would cost a call each.
 */
export async function keptFilesIn(
  locale: string,
  kind: FolderKind,
  ext = "mp3",
): Promise<Set<string>> {
  const { folder } = downloadLocation(locale, kind, "any", ext);
  if (!(await exists(folder, { baseDir: "Download" }))) return new Set();
  const entries = await readDir(folder, { baseDir: "Download" });
  return new Set(entries.filter((e) => e.isFile).map((e) => `${folder}/${e.name}`));
}

/** Where the kept copy of an item is, relative to Downloads, or undefined when it is not on disk. */
export async function keptCopyPath(
  locale: string,
  kind: FolderKind,
  name: string,
  ext = "mp3",
): Promise<string | undefined> {
  const path = keptFilePath(locale, kind, name, ext);
  return (await exists(path, { baseDir: "Download" })) ? path : undefined;
}

/** Where the kept copy of an item is, or undefined when it is not on disk. */
export async function findOfflineFile(
  locale: string,
  kind: FolderKind,
  name: string,
  ext = "mp3",
): Promise<OfflineFile | undefined> {
  const path = await keptCopyPath(locale, kind, name, ext);
  if (path === undefined) return undefined;
  return { relativePath: path, absolutePath: await absoluteDownloadPath(path) };
}

/** Opens a kept file (relative to Downloads) in the desktop's default application. */
export async function openDownloadedFile(relativePath: string): Promise<void> {
  await openFile(await absoluteDownloadPath(relativePath));
}
