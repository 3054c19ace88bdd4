// What a column needs to know of its content language: the tag for `lang`, its direction, and
// its name as its own speakers write it.
import { contentLanguage } from "../../../shared/lib/pdf/content-language";

const RIGHT_TO_LEFT = new Set(["ar", "fa", "he", "ur", "ps", "yi"]);

export interface ColumnLanguage {
  locale: string;
  /** BCP 47. */
  tag: string;
  dir: "ltr" | "rtl";
  name: string;
}

function ownName(language: string): string {
  try {
    const name = new Intl.DisplayNames([language], { type: "language" }).of(language) ?? language;
    return name.charAt(0).toLocaleUpperCase(language) + name.slice(1);
  } catch {
    return language;
  }
}

const known = new Map<string, ColumnLanguage>();

export function columnLanguage(locale: string): ColumnLanguage {
  const kept = known.get(locale);
  if (kept) return kept;
  const tag = contentLanguage(locale);
  const language = tag.split("-")[0]!.toLowerCase();
  const found: ColumnLanguage = {
    locale,
    tag,
    dir: RIGHT_TO_LEFT.has(language) ? "rtl" : "ltr",
    name: ownName(tag.startsWith("zh-Hant") ? "zh-Hant" : language),
  };
  known.set(locale, found);
  return found;
}
