import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { flagIcon } from "../../shared/lib/i18n/language";
import { useLanguage } from "../../shared/lib/i18n/language-context";

/** The rail's first button: the current language's flag and name, leading to the sermons. */
export function LanguageHomeLink({ labelsShown, onFollow }: RailEntryProps) {
  const { t } = useTranslation();
  const { lng, langName } = useLanguage();
  return (
    <Link
      to="/sermons"
      onClick={onFollow}
      className="flex items-center gap-2 rounded-md p-1 text-ink hover:bg-white/60 focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none dark:hover:bg-neutral-700"
    >
      <img
        src={flagIcon(lng)}
        alt=""
        className="h-7 w-8 shrink-0 rounded-sm border border-line object-cover"
      />
      <span
        className={
          labelsShown ? "flex min-w-0 flex-col text-left leading-tight uppercase" : "sr-only"
        }
      >
        <span className="truncate text-sm font-semibold">{t("home.title")}</span>{" "}
        <span className="truncate text-xs">{langName}</span>
      </span>
    </Link>
  );
}

export interface RailEntryProps {
  /** Texts beside the icons (the overlay sheet); otherwise only icons, texts as tooltips. */
  labelsShown: boolean;
  /** Called when the entry is followed, before the route changes. */
  onFollow: () => void;
}
