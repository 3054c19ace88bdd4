// Verse links: their captions and the files they are kept under.
import type { Link } from "../queries/sermon-schema";
import { sanitiseFileName } from "../../../shared/lib/offline/file-names";

export type LinkExtension = "mp3" | "mp4" | "pdf";

export function linkExtension(type: string): LinkExtension {
  if (type === "audio") return "mp3";
  if (type === "video") return "mp4";
  return "pdf";
}

/** The last segment of an address without its extension, or "" when there is none. */
function addressName(url: string): string {
  let segment: string;
  try {
    segment = new URL(url).pathname.split("/").pop() ?? "";
  } catch {
    segment = url.split(/[?#]/)[0]?.split("/").pop() ?? "";
  }
  try {
    segment = decodeURIComponent(segment);
  } catch {
    // Kept as it is: a malformed escape is still a usable name once sanitised.
  }
  return segment.replace(/\.[^.]*$/, "");
}

/**
 * The name a link's file is kept under. A link without a file name is named after its address:
 * an empty name is no file name at all, and every such link would share it.
 */
export function linkFileName(link: Pick<Link, "fileName" | "url">): string {
  const given = link.fileName?.trim() ?? "";
  return sanitiseFileName(given !== "" ? given : addressName(link.url));
}

/** The first letter of every word in capitals; a word starts after a blank or "(". */
export function capitaliseWords(text: string): string {
  return text.replace(/(^|[\s(])(\p{Ll})/gu, (_, before: string, letter: string) => {
    return before + letter.toLocaleUpperCase();
  });
}

/**
 * A link's caption: the download word and the link's text; for anything but audio the file name
 * in parentheses; with several links, the link's position (from 1).
 */
export function linkCaption(
  link: Pick<Link, "type" | "content" | "fileName">,
  position: number,
  count: number,
  downloadWord: string,
): string {
  let caption = `${downloadWord} ${link.content ?? ""}`;
  if (link.type !== "audio") caption += `(${link.fileName ?? ""})`;
  if (count > 1) caption += `(${position})`;
  return capitaliseWords(caption);
}
