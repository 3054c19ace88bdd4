/**
 * The text of stored HTML: markup removed, entities decoded, a line break read as a space (the
 * words on either side stay apart). Nothing in it loads or runs.
 */
export function plainText(html: string): string {
  // A document of its own, never shown: its images are not fetched and its scripts never run.
  const { body } = new DOMParser().parseFromString(html, "text/html");
  for (const br of body.querySelectorAll("br")) br.replaceWith(" ");
  return body.textContent ?? "";
}
