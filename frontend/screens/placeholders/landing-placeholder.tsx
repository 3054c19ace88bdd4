import { useTranslation } from "react-i18next";
import { Link } from "react-router";

/** Stands in for the landing page: the title and the way into the sermons. */
export function LandingPlaceholder() {
  const { t } = useTranslation();
  return (
    <div className="flex min-h-screen flex-col items-center justify-center gap-6 bg-linear-to-b from-loader-top to-loader-bottom text-white">
      <h1 className="text-3xl font-semibold uppercase">{t("home.title")}</h1>
      <Link to="/sermons" className="rounded-md bg-white px-4 py-2 font-medium text-ocean">
        {t("home.sermon")}
      </Link>
    </div>
  );
}
