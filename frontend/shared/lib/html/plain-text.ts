import { sanitizeHtml } from "./sanitize";

/**
 * The text of stored HTML as the page shows it: what the sanitiser drops (a script's or a style
 * sheet's own text among it) left out, markup removed, entities decoded, a line break read as a
 * space (the words on either side stay apart). Nothing in it loads or runs. Searches and the
 * offsets of the reader's marks count in this text, so it must be the very text on screen.
 */
export function plainText(html: string): string {
  // A document of its own, never shown: its images are not fetched and its scripts never run.
  const { body } = new DOMParser().parseFromString(sanitizeHtml(html), "text/html");
  for (const br of body.querySelectorAll("br")) br.replaceWith(" ");
  return body.textContent ?? "";
}
