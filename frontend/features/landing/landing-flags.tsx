import { useTranslation } from "react-i18next";
import { loadCatalogue } from "../../shared/lib/i18n/i18n";
import { LANDING_LANGUAGES } from "../../shared/lib/i18n/language-lists";
import { useChooseLanguage } from "./use-choose-language";

/** The band of eight flags, one per landing language. */
export function LandingFlags() {
  const { t } = useTranslation();
  const choose = useChooseLanguage();
  return (
    <section
      aria-labelledby="landing-choose-language"
      className="flex shrink-0 flex-col items-center gap-2 bg-white px-4 py-3 dark:bg-neutral-800"
    >
      <h2
        id="landing-choose-language"
        className="text-center font-semibold text-ocean dark:text-white"
      >
        {t("home.choose_langue")}
      </h2>
      <ul className="flex flex-wrap justify-center gap-2">
        {LANDING_LANGUAGES.map((entry) => (
          <li key={entry.id}>
            {/* Named on hover by a label of the page, not a title: the desktop's tooltip of a
                title outlives the page and stays over the next screen after the click. Its
                language's texts load as the flag is pointed at or reached, so that the choice
                changes every text at once. */}
            <button
              type="button"
              onClick={() => choose(entry)}
              onPointerEnter={() => void loadCatalogue(entry.translation)}
              onFocus={() => void loadCatalogue(entry.translation)}
              aria-label={entry.name}
              className="group relative flex max-h-[70px] max-w-[100px] cursor-pointer items-center justify-center overflow-hidden rounded-lg border-2 border-indigo bg-white p-1 shadow-md transition-transform duration-150 hover:scale-105 focus-visible:scale-105 focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none"
            >
              <img
                src={entry.icon}
                alt={entry.lang}
                className="h-auto w-[70px] max-w-[70px] rounded-sm"
              />
              <span
                aria-hidden="true"
                className="pointer-events-none absolute inset-x-0 bottom-0 truncate bg-black/70 px-1 text-center text-xs text-white opacity-0 group-hover:opacity-100 group-focus-visible:opacity-100"
              >
                {entry.name}
              </span>
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}
