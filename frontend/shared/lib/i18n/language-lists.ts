// The two lists a language is picked from: the fixed flags of the landing page and the header's
// language menu, built from the `langues` rows of the common database.
import { flagIcon } from "./language";

export interface LanguageRecord<Update = unknown> {
  /** Row id in `langues`; for the landing list a small fixed number. */
  id: number;
  /** The language's name in its own language. */
  name: string;
  /** Content locale code. */
  lang: string;
  /** Flag image path. */
  icon: string;
  /** Catalogue code. */
  translation: string;
  /** The content database of `lang` is on disk. */
  exist: boolean;
  /** The newer release waiting to be installed, or null. */
  currentUpdate: Update | null;
}

function landingEntry(id: number, name: string, lang: string, translation: string) {
  return Object.freeze({
    id,
    name,
    lang,
    icon: flagIcon(lang),
    translation,
    // A missing database is fetched when a screen first opens it, so every flag can be chosen.
    exist: true,
    currentUpdate: null,
  }) satisfies LanguageRecord<never>;
}

export const LANDING_LANGUAGES: readonly LanguageRecord<never>[] = Object.freeze([
  landingEntry(1, "English", "en-en", "en"),
  landingEntry(2, "Français", "fr-fr", "fr"),
  landingEntry(3, "Español", "es-es", "es"),
  landingEntry(4, "Português", "pt-pt", "pt"),
  landingEntry(5, "中文", "cn-zh", "zh"),
  landingEntry(6, "हिन्दी", "in-hi", "hi"),
  landingEntry(7, "العربية", "sa-ar", "ar"),
  landingEntry(8, "فارسی", "ir-fa", "fa"),
]);

/** Languages ranked first in the menu, in this order, among those equally on disk. */
const PREFERRED_LOCALES: readonly string[] = Object.freeze(["en-en", "fr-fr", "es-es", "pt-pt"]);

/** The columns of a `langues` row the menu uses. */
export interface LanguageRow {
  id: number;
  libelle: string;
  initial: string;
  web_translation: string | null;
}

export interface LanguageMenuSources<Update> {
  /** Whether the content database of a locale is on disk. */
  databaseExists: (locale: string) => Promise<boolean>;
  /** The release of a locale waiting to be installed, if any. */
  pendingUpdateFor: (
    locale: string,
  ) => Update | null | undefined | Promise<Update | null | undefined>;
}

function preferredRank(locale: string): number {
  return PREFERRED_LOCALES.indexOf(locale.toLowerCase());
}

/** On disk first; then preferred locales in their order; otherwise the query's order. */
function compareMenuEntries(a: LanguageRecord, b: LanguageRecord): number {
  if (a.exist !== b.exist) return a.exist ? -1 : 1;
  const rankA = preferredRank(a.lang);
  const rankB = preferredRank(b.lang);
  if (rankA >= 0 && rankB >= 0) return rankA - rankB;
  if (rankA >= 0) return -1;
  if (rankB >= 0) return 1;
  return 0;
}

/** A stable sort: entries the comparison cannot tell apart keep the query's order. */
function sortLanguageMenu<Update>(
  records: readonly LanguageRecord<Update>[],
): LanguageRecord<Update>[] {
  return [...records].sort(compareMenuEntries);
}

async function pendingUpdate<Update>(
  pendingUpdateFor: LanguageMenuSources<Update>["pendingUpdateFor"],
  locale: string,
): Promise<Update | null> {
  try {
    return (await pendingUpdateFor(locale)) ?? null;
  } catch (error) {
    console.error(`Cannot read the pending update of ${locale}:`, error);
    return null;
  }
}

async function isOnDisk(
  databaseExists: (locale: string) => Promise<boolean>,
  locale: string,
): Promise<boolean> {
  try {
    return await databaseExists(locale);
  } catch (error) {
    // One unreadable entry must not empty the whole menu; it shows as not installed.
    console.error(`Cannot check the database of ${locale}:`, error);
    return false;
  }
}

/**
 * The language menu's list from the `langues` rows (already filtered and ordered by the query).
 * Every row's disk check runs at the same time; the list is ready when all have answered.
 */
export async function buildLanguageMenu<Update>(
  rows: readonly LanguageRow[],
  sources: LanguageMenuSources<Update>,
): Promise<LanguageRecord<Update>[]> {
  const offered = rows.filter(
    (row): row is LanguageRow & { web_translation: string } => !!row.web_translation,
  );
  const records = await Promise.all(
    offered.map(async (row): Promise<LanguageRecord<Update>> => {
      const [exist, update] = await Promise.all([
        isOnDisk(sources.databaseExists, row.initial),
        pendingUpdate(sources.pendingUpdateFor, row.initial),
      ]);
      return {
        id: row.id,
        name: row.libelle,
        lang: row.initial,
        icon: flagIcon(row.initial),
        translation: row.web_translation,
        exist,
        currentUpdate: update,
      };
    }),
  );
  return sortLanguageMenu(records);
}
