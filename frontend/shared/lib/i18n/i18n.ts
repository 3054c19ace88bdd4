// The text lookup every screen uses. A key missing from the catalogue in force falls back to
// English (loaded once the first screen is up), and a key English lacks too is shown as the key
// itself ("group.key"), never as an i18next diagnostic.
import i18next from "i18next";
import { initReactI18next } from "react-i18next";
import { CATALOGUE_CODES, DEFAULT_CATALOGUE, importCatalogue } from "./catalogues";
import { setPageLanguage } from "./page-language";

export const i18n = i18next;

let started = false;

/**
 * Starts with English in force and no catalogue loaded (loadCatalogue brings them). Safe to call
 * again: later calls change nothing.
 */
export function initI18n(): typeof i18n {
  if (started) return i18n;
  started = true;
  // initAsync is off, so the lookup is ready when this returns.
  void i18n.use(initReactI18next).init({
    resources: {},
    lng: DEFAULT_CATALOGUE,
    fallbackLng: DEFAULT_CATALOGUE,
    initAsync: false,
    keySeparator: ".",
    // Keys are always group.key; a colon in a key must not be read as a namespace.
    nsSeparator: false,
    interpolation: { escapeValue: false },
    // An empty text counts as missing, so English shows instead of a blank.
    returnEmptyString: false,
    returnNull: false,
    // A group name used as a key would otherwise show an i18next message.
    returnedObjectHandler: (key: string) => key,
    react: { useSuspense: false },
  });
  setPageLanguage(i18n.language);
  i18n.on("languageChanged", setPageLanguage);
  return i18n;
}

/** The text of `key` in the catalogue in force, for code outside React components. */
export function translate(key: string): string {
  initI18n();
  return i18n.t(key);
}

// Catalogues on their way, so that two asks for one load it once.
const loading = new Map<string, Promise<void>>();

/** Makes the catalogue of `code` available (at once when it already is); never fails. */
export function loadCatalogue(code: string): Promise<void> {
  initI18n();
  if (i18n.hasResourceBundle(code, "translation")) return Promise.resolve();
  let pending = loading.get(code);
  if (!pending) {
    pending = (importCatalogue(code) ?? Promise.resolve(undefined))
      .then((catalogue) => {
        if (catalogue) i18n.addResourceBundle(code, "translation", catalogue, true, false);
      })
      .catch((error: unknown) => console.error(`Catalogue ${code} not loaded:`, error))
      .finally(() => loading.delete(code));
    loading.set(code, pending);
  }
  return pending;
}

/**
 * The catalogue of `code` for the first screen; English instead when it cannot be had, so that
 * the screen never shows bare keys.
 */
export function loadFirstCatalogue(code: string): Promise<void> {
  return loadCatalogue(code).then(() => {
    if (!i18n.hasResourceBundle(code, "translation")) return loadCatalogue(DEFAULT_CATALOGUE);
  });
}

/** Every catalogue: when a language is about to be chosen from a list of them. */
export function loadAllCatalogues(): Promise<void> {
  return Promise.all(CATALOGUE_CODES.map(loadCatalogue)).then(() => undefined);
}
