// The text a preview card shows: the named verses, sanitised, with the reader's search marks,
// cut after about PREVIEW_LIMIT characters of text with "…".
import { markedHtml } from "../marks/marks";
import type { Verse } from "../queries/sermon-schema";

export const PREVIEW_LIMIT = 400;
// A cut looks back this far for a space, so that a word is not split.
const WORD_REACH = 30;

/** Sanitised `html` whose text stops after `limit` characters, "…" added when anything was cut. */
export function truncatedHtml(html: string, limit = PREVIEW_LIMIT): string {
  const template = document.createElement("template");
  template.innerHTML = html;
  const root = template.content;
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  let seen = 0;
  for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
    if (seen + node.data.length <= limit) {
      seen += node.data.length;
      continue;
    }
    let cut = limit - seen;
    const space = node.data.lastIndexOf(" ", cut);
    if (space >= 0 && cut - space <= WORD_REACH) cut = space;
    // Everything from the cut to the end goes; the elements around the cut stay closed.
    const rest = document.createRange();
    rest.setStart(node, cut);
    rest.setEndAfter(root.lastChild!);
    rest.deleteContents();
    root.append("…");
    return template.innerHTML;
  }
  return template.innerHTML;
}

/** The excerpt's HTML for `verses`, each led by its number in bold. */
export function previewExcerpt(
  verses: readonly Verse[],
  search: string,
  markClass: string,
): string {
  const joined = verses
    .map((verse) => `<b>${verse.number}</b> ${markedHtml(verse.content, search, markClass)}`)
    .join(" ");
  return truncatedHtml(joined);
}
