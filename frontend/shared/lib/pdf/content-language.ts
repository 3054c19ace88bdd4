// The language of a content locale's text as a BCP 47 tag, for the renderer's shaping and glyph
// choice. Content locale codes put the region first and the language second ("cn-zh", "sa-ar").

export function contentLanguage(locale: string): string {
  const [region = "", language = ""] = locale.toLowerCase().split("-");
  // "cn-hant": Chinese in traditional characters.
  if (language === "hant") return "zh-Hant";
  return `${language}-${region.toUpperCase()}`;
}
