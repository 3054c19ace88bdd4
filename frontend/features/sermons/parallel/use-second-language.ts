// The parallel view's second language: the kept choice, among the installed languages other
// than the reader's own. Another reader language that equals the choice shows a single column.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { scanInstalledLanguages } from "../../../shared/lib/sync/installed-languages";
import { columnLanguage, type ColumnLanguage } from "./column-language";
import { keepSecondLanguage, readSecondLanguage } from "./second-language-setting";

export interface SecondLanguage {
  /** The languages offered, the reader's own left out. */
  offered: ColumnLanguage[];
  /** The column's language, or null for the single view. */
  second: ColumnLanguage | null;
  choose: (locale: string | null) => void;
}

export function useSecondLanguage(readerLocale: string): SecondLanguage {
  const [installed, setInstalled] = useState<string[]>([]);
  const [chosen, setChosen] = useState<string | null>(null);
  // A choice made while the store answered wins over the kept one.
  const touched = useRef(false);
  useEffect(() => {
    let stale = false;
    void Promise.all([scanInstalledLanguages(), readSecondLanguage()]).then(([codes, kept]) => {
      if (stale) return;
      setInstalled(codes.map((code) => code.toLowerCase()).sort());
      if (!touched.current) setChosen(kept);
    });
    return () => {
      stale = true;
    };
  }, []);

  const choose = useCallback((locale: string | null) => {
    touched.current = true;
    setChosen(locale);
    void keepSecondLanguage(locale);
  }, []);

  const reader = readerLocale.toLowerCase();
  const offered = useMemo(
    () => installed.filter((code) => code !== reader).map(columnLanguage),
    [installed, reader],
  );
  const second = offered.find((language) => language.locale === chosen) ?? null;
  return { offered, second, choose };
}
