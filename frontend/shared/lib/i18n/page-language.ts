// The page's lang attribute follows the catalogue in force, so a screen reader speaks each
// language with its own voice and the browser picks that script's fonts (Chinese glyphs rather
// than Japanese ones). The page's direction stays left to right; each block of text carries
// dir="auto" and takes the direction of its own words.

// Catalogue codes whose language tag differs: the Chinese catalogue is simplified Chinese.
const TAGS: Record<string, string> = { zh: "zh-CN" };

/** The language tag of catalogue `code`. */
export function languageTag(code: string): string {
  return TAGS[code] ?? code;
}

/** Sets the page's language to that of catalogue `code`. */
export function setPageLanguage(code: string): void {
  if (typeof document !== "undefined") document.documentElement.lang = languageTag(code);
}
