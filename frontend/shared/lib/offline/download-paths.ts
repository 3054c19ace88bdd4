// Where kept files live under the Downloads folder.
import { mkdir } from "../bridge/fs";
import { LOCALE_PATTERN } from "../i18n/language";
import { fitFileName } from "./file-names";

export type FolderKind = "Sermons" | "Hymns" | "Others";

const TOP_FOLDER = "Aurenttolmar";

function checkLocale(locale: string): void {
  if (!LOCALE_PATTERN.test(locale)) {
    throw new Error(`Invalid format: ${locale} must be in the format 'AA-AA{BC}'`);
  }
}

// Names come from stored records and content; none may step out of its folder.
function checkSegment(what: string, segment: string): void {
  if (segment === "" || segment === "." || segment === ".." || /[/\\]/.test(segment)) {
    throw new Error(`Invalid ${what}: ${segment}`);
  }
}

function stripExtension(name: string, ext: string): string {
  const suffix = `.${ext}`.toLowerCase();
  return name.toLowerCase().endsWith(suffix) ? name.slice(0, -suffix.length) : name;
}

/** The folder and file of a kept file, relative to the Downloads folder; creates nothing. */
export function downloadLocation(
  locale: string,
  kind: string,
  name: string,
  ext: string,
): { folder: string; path: string } {
  checkLocale(locale);
  checkSegment("folder kind", kind);
  checkSegment("extension", ext);
  const base = fitFileName(stripExtension(name, ext));
  checkSegment("file name", base);
  const [lang = "", region = ""] = locale.toLowerCase().split("-");
  const isPdf = ext.toLowerCase() === "pdf";
  let parts: string[];
  if (kind === "Hymns") parts = isPdf ? [TOP_FOLDER, kind, "pdf"] : [TOP_FOLDER, kind];
  else if (kind === "Sermons" || kind === "Others")
    parts = isPdf ? [TOP_FOLDER, kind, lang, region, "pdf"] : [TOP_FOLDER, kind, lang, region];
  else parts = [TOP_FOLDER, kind];
  const folder = parts.join("/");
  return { folder, path: `${folder}/${base}.${ext}` };
}

/** The relative path of a kept file, with its folders created under Downloads. */
export async function buildDownloadPath(
  locale: string,
  kind: string,
  name: string,
  ext: string,
): Promise<string> {
  const { folder, path } = downloadLocation(locale, kind, name, ext);
  await mkdir(folder, { baseDir: "Download", recursive: true });
  return path;
}
