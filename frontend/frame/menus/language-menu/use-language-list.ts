// The language menu's list: rebuilt when the content locale changes, when an update check has
// stored what it found, and when asked.
import { useCallback, useEffect, useState } from "react";
import type { ReleaseRecord } from "../../../shared/lib/api/content-api";
import { databaseExists } from "../../../shared/lib/data/open-database";
import { buildLanguageMenu, type LanguageRecord } from "../../../shared/lib/i18n/language-lists";
import { listLanguages } from "../../../shared/lib/queries/languages";
import { pendingUpdateFor } from "../../../shared/lib/sync/pending-updates";
import { onUpdatesStored, readLanguagesToUpdate } from "../../../shared/lib/sync/update-stores";

export type LanguageEntry = LanguageRecord<ReleaseRecord>;

export interface LanguageList {
  languages: LanguageEntry[];
  /** Locale codes with an update waiting, as stored after the last build. */
  waiting: string[];
  /** Builds the list again. */
  rebuild: () => void;
}

export async function loadLanguageMenu(locale: string): Promise<LanguageEntry[]> {
  const page = await listLanguages(
    "langues",
    locale,
    { is_active: true, web_translation: true, per_page: 1000 },
    { column: "order", direction: "ASC" },
  );
  return buildLanguageMenu<ReleaseRecord>(page.data, { databaseExists, pendingUpdateFor });
}

export function useLanguageList(locale: string): LanguageList {
  const [languages, setLanguages] = useState<LanguageEntry[]>([]);
  const [waiting, setWaiting] = useState<string[]>(readLanguagesToUpdate);
  const [builds, setBuilds] = useState(0);

  useEffect(() => {
    // Only the newest build may land: an older one finishing late would show a stale list.
    let newest = true;
    loadLanguageMenu(locale).then(
      (list) => {
        if (!newest) return;
        setLanguages(list);
        setWaiting(readLanguagesToUpdate());
      },
      (error: unknown) => console.error("Cannot build the language menu:", error),
    );
    return () => {
      newest = false;
    };
  }, [locale, builds]);

  const rebuild = useCallback(() => setBuilds((n) => n + 1), []);
  // A check finishing after the build may have found updates: build again with them.
  useEffect(() => onUpdatesStored(rebuild), [rebuild]);
  return { languages, waiting, rebuild };
}
