// The interface-text catalogues, each its own small module, loaded when its language is first
// wanted (and all of them once the first screen has been painted): the landing page carries the
// one it shows. Every catalogue holds every text (the catalogue tests see to it), so English, the
// fallback, need not come before the others.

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

const modules = import.meta.glob<Catalogue>("../../../locales/*.json", { import: "default" });

/** Whether `code` names one of the catalogues. */
export function hasCatalogue(code: string): boolean {
  return `../../../locales/${code}.json` in modules;
}

/** Loads the catalogue of `code`; undefined for a code that names no catalogue. */
export function importCatalogue(code: string): Promise<Catalogue> | undefined {
  return modules[`../../../locales/${code}.json`]?.();
}
