// The day a release was published, as the user's language writes a date.

/** `date` (ISO 8601, with or without a time) as a long date in `language`; "" when unreadable. */
export function releaseDate(date: string | undefined, language: string): string {
  if (!date) return "";
  const time = Date.parse(date);
  if (Number.isNaN(time)) return "";
  try {
    return new Intl.DateTimeFormat(language, { dateStyle: "long", timeZone: "UTC" }).format(time);
  } catch {
    // A language tag Intl does not know.
    return new Intl.DateTimeFormat("en", { dateStyle: "long", timeZone: "UTC" }).format(time);
  }
}
