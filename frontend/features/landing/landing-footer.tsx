import { useTranslation } from "react-i18next";
import { openLink } from "../../shared/lib/bridge/open-link";
import { settings } from "../../shared/lib/settings/app-settings";

export function LandingFooter() {
  const { t } = useTranslation();
  const { contactEmail, privacyUrl } = settings();
  return (
    <footer className="flex h-[8vh] shrink-0 flex-col items-center justify-center gap-0.5 bg-indigo text-center text-white">
      <p className="text-sm">{contactEmail}</p>
      <a
        href={privacyUrl}
        onClick={(event) => {
          // The page never leaves the application: the desktop's browser shows it.
          event.preventDefault();
          void openLink(privacyUrl);
        }}
        className="text-xs text-orange-400 underline hover:text-orange-300 focus-visible:ring-2 focus-visible:ring-white focus-visible:outline-none"
      >
        {t("home.confidentiality_clause")}
      </a>
    </footer>
  );
}
