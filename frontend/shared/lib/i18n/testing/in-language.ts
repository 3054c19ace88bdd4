// Runs a component test with a language chosen as the user would have chosen it before: stored,
// its catalogue loaded, so the providers start in it. English is back in force afterwards.
import { i18n, loadCatalogue } from "../i18n";
import { LANGUAGE_STORAGE_KEY } from "../language";

export interface StoredLanguage {
  name: string;
  lang: string;
  tr: string;
}

export async function inLanguage(choice: StoredLanguage, body: () => Promise<void>) {
  await loadCatalogue(choice.tr);
  localStorage.setItem(LANGUAGE_STORAGE_KEY, JSON.stringify(choice));
  try {
    await body();
  } finally {
    await i18n.changeLanguage("en");
  }
}

export const FRENCH: StoredLanguage = { name: "Français", lang: "fr-fr", tr: "fr" };
