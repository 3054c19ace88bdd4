// Which kept-files folder a track belongs to, read from how its title was formed: hymns carry
// their album, sermons are titled "chapter : title", anything else (verse-link files) is "Others".
import type { FolderKind } from "../offline/download-paths";

export type TrackCategory = FolderKind;

const SERMON_SEPARATOR = " : ";

export function trackCategory(
  title: string,
  albumId: string | number | null | undefined,
): TrackCategory {
  if (albumId != null && albumId !== "") return "Hymns";
  if (title.includes(SERMON_SEPARATOR)) return "Sermons";
  return "Others";
}

/** The title a sermon is played and kept under. */
export function sermonTitle(row: { chapter?: unknown; title?: unknown }): string {
  return `${String(row.chapter ?? "")}${SERMON_SEPARATOR}${String(row.title ?? "")}`;
}

/** The name a title's kept copy is looked up by: the first " : " becomes "_". */
export function keptFileTitle(title: string): string {
  return title.replace(SERMON_SEPARATOR, "_");
}
