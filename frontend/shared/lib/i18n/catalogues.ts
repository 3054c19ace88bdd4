// Every interface-text catalogue, imported statically so the bundle carries all of them and a
// change of language never waits for a file.
import ar from "../../../locales/ar.json";
import de from "../../../locales/de.json";
import en from "../../../locales/en.json";
import es from "../../../locales/es.json";
import fa from "../../../locales/fa.json";
import fr from "../../../locales/fr.json";
import hi from "../../../locales/hi.json";
import id from "../../../locales/id.json";
import it from "../../../locales/it.json";
import ja from "../../../locales/ja.json";
import nl from "../../../locales/nl.json";
import no from "../../../locales/no.json";
import pl from "../../../locales/pl.json";
import pt from "../../../locales/pt.json";
import ro from "../../../locales/ro.json";
import ru from "../../../locales/ru.json";
import ta from "../../../locales/ta.json";
import tr from "../../../locales/tr.json";
import zh from "../../../locales/zh.json";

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

export const catalogues: Record<CatalogueCode, Catalogue> = {
  en,
  fr,
  es,
  pt,
  ar,
  nl,
  pl,
  de,
  fa,
  hi,
  it,
  ja,
  ro,
  ru,
  ta,
  zh,
  tr,
  id,
  no,
};

export const DEFAULT_CATALOGUE: CatalogueCode = "en";
