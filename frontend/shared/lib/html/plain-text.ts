/** The text of stored HTML: markup removed, entities decoded. Nothing in it loads or runs. */
export function plainText(html: string): string {
  // A document of its own, never shown: its images are not fetched and its scripts never run.
  return new DOMParser().parseFromString(html, "text/html").body.textContent ?? "";
}
