// The interface-text catalogues. English is the fallback of every text, so it comes with the
// first script; each other catalogue is its own small module, loaded when its language is first
// wanted (and all of them once the first screen has been painted), so the landing page carries
// one or two instead of nineteen.
import en from "../../../locales/en.json";

/** Group name → key name → text. */
export type Catalogue = Record<string, Record<string, string>>;

export const CATALOGUE_CODES = [
  "en",
  "fr",
  "es",
  "pt",
  "ar",
  "nl",
  "pl",
  "de",
  "fa",
  "hi",
  "it",
  "ja",
  "ro",
  "ru",
  "ta",
  "zh",
  "tr",
  "id",
  "no",
] as const;

export type CatalogueCode = (typeof CATALOGUE_CODES)[number];

export const DEFAULT_CATALOGUE: CatalogueCode = "en";

export const englishCatalogue: Catalogue = en;

const modules = import.meta.glob<Catalogue>("../../../locales/*.json", { import: "default" });

/** Whether `code` names one of the catalogues. */
export function hasCatalogue(code: string): boolean {
  return `../../../locales/${code}.json` in modules;
}

/** Loads the catalogue of `code`; undefined for a code that names no catalogue. */
export function importCatalogue(code: string): Promise<Catalogue> | undefined {
  return modules[`../../../locales/${code}.json`]?.();
}
