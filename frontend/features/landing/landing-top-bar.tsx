import { BookAudio } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { openLink } from "../../shared/lib/bridge/open-link";
import { settings } from "../../shared/lib/settings/app-settings";
import { LandingContinue } from "./landing-continue";

// The bar's bordered buttons.
const BORDERED =
  "inline-flex items-center gap-2 rounded-md border border-white px-3 py-0.5 text-sm font-medium hover:bg-sand hover:text-black focus-visible:ring-2 focus-visible:ring-white focus-visible:outline-none";

export function LandingTopBar() {
  const { t } = useTranslation();
  const { version, privacyUrl } = settings();
  return (
    <header className="relative z-10 flex h-[5vh] shrink-0 items-center justify-between gap-4 bg-indigo px-6 text-white shadow-md">
      <h1 className="truncate text-base font-semibold md:text-lg">
        {t("home.title")} v{version}
      </h1>
      <div className="flex min-w-0 items-center gap-3">
        <button
          type="button"
          onClick={() => void openLink(privacyUrl)}
          className="shrink-0 cursor-pointer rounded-sm text-xs text-white/90 hover:text-white hover:underline focus-visible:ring-2 focus-visible:ring-white focus-visible:outline-none"
        >
          {t("home.confidentiality_clause")}
        </button>
        <LandingContinue className={`min-w-0 cursor-pointer ${BORDERED}`} />
        <Link to="/sermons" className={`shrink-0 ${BORDERED}`}>
          <BookAudio aria-hidden="true" size={20} />
          {t("home.sermon")}
        </Link>
      </div>
    </header>
  );
}
