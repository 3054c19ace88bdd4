// The reader band's choice of a second language, shown beside the first in the parallel view.
import { useTranslation } from "react-i18next";
import type { ColumnLanguage } from "./column-language";

export interface SecondLanguageSwitchProps {
  offered: readonly ColumnLanguage[];
  second: ColumnLanguage | null;
  onChoose: (locale: string | null) => void;
}

const NONE = "";

export function SecondLanguageSwitch({ offered, second, onChoose }: SecondLanguageSwitchProps) {
  const { t } = useTranslation();
  if (offered.length === 0) return null;
  return (
    <select
      aria-label={t("parallel.second_language")}
      title={t("parallel.second_language")}
      value={second?.locale ?? NONE}
      onChange={(event) => onChoose(event.target.value === NONE ? null : event.target.value)}
      className="max-w-40 rounded-md border border-line bg-white px-2 py-1 text-sm text-ink focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none dark:bg-neutral-800 dark:text-white dark:focus-visible:ring-white"
    >
      <option value={NONE}>{t("parallel.single_language")}</option>
      {offered.map((language) => (
        <option key={language.locale} value={language.locale} lang={language.tag}>
          {language.name}
        </option>
      ))}
    </select>
  );
}
