// The text lookup every screen uses. A key missing from the catalogue in force falls back to
// English, and a key English lacks too is shown as the key itself ("group.key"), never as an
// i18next diagnostic.
import i18next from "i18next";
import { initReactI18next } from "react-i18next";
import { catalogues, DEFAULT_CATALOGUE } from "./catalogues";

export const i18n = i18next;

let started = false;

/** Loads every catalogue with English in force. Safe to call again: later calls change nothing. */
export function initI18n(): typeof i18n {
  if (started) return i18n;
  started = true;
  const resources = Object.fromEntries(
    Object.entries(catalogues).map(([code, catalogue]) => [code, { translation: catalogue }]),
  );
  // Resources are inline and initAsync is off, so texts are ready when this returns.
  void i18n.use(initReactI18next).init({
    resources,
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
  return i18n;
}

/** The text of `key` in the catalogue in force, for code outside React components. */
export function translate(key: string): string {
  initI18n();
  return i18n.t(key);
}
