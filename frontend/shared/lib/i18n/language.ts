// The language selection: which content locale is read, which catalogue is shown, and the
// name shown for the language; plus its copy in local storage.

/** Two letters, a hyphen, two to four letters (e.g. "fr-fr", "cn-zh"). */
export const LOCALE_PATTERN = /^[A-Za-z]{2}-[A-Za-z]{2,4}$/;

export const LANGUAGE_STORAGE_KEY = "defauttLangue";

export interface LanguageSelection {
  /** Content locale code in force. */
  lng: string;
  /** Display name of the chosen language. */
  langName: string;
  /** Catalogue code in force. */
  webTranslation: string;
}

/** What choosing a language needs from a language record. */
export interface LanguageChoice {
  name: string;
  lang: string;
  translation: string;
}

export const DEFAULT_SELECTION: LanguageSelection = Object.freeze({
  lng: "en-en",
  langName: "English",
  webTranslation: "en",
});

export function selectionOf(choice: LanguageChoice): LanguageSelection {
  return { lng: choice.lang, langName: choice.name, webTranslation: choice.translation };
}

/** Flag image of a content locale: its part before the hyphen names the file. */
export function flagIcon(locale: string): string {
  const country = locale.split("-", 1)[0] ?? "";
  return `/images/drapeau/${country.toLowerCase()}.jpg`;
}

function isStoredChoice(value: unknown): value is { name: string; lang: string; tr: string } {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return false;
  const { name, lang, tr } = value as Record<string, unknown>;
  return (
    typeof name === "string" &&
    typeof lang === "string" &&
    LOCALE_PATTERN.test(lang) &&
    typeof tr === "string" &&
    tr.length > 0
  );
}

/**
 * The selection kept from an earlier run, or null when there is none or it cannot be used
 * (not JSON, not an object with the three texts, or a malformed locale code).
 */
export function readStoredSelection(storage: Storage): LanguageSelection | null {
  let raw: string | null;
  try {
    raw = storage.getItem(LANGUAGE_STORAGE_KEY);
  } catch (error) {
    console.error("Cannot read the stored language:", error);
    return null;
  }
  if (raw === null) return null;
  let parsed: unknown;
  try {
    parsed = JSON.parse(raw);
  } catch {
    return null;
  }
  if (!isStoredChoice(parsed)) return null;
  return { lng: parsed.lang, langName: parsed.name, webTranslation: parsed.tr };
}

/** Keeps the choice for the next run. A storage failure is logged; the choice stays in force. */
export function storeSelection(storage: Storage, choice: LanguageChoice): void {
  const value = JSON.stringify({ name: choice.name, lang: choice.lang, tr: choice.translation });
  try {
    storage.setItem(LANGUAGE_STORAGE_KEY, value);
  } catch (error) {
    console.error("Cannot store the language:", error);
  }
}
