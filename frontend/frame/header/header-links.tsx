import { useTranslation } from "react-i18next";
import { Link, useLocation } from "react-router";
import { routePathOf } from "../../shared/lib/routes/route-paths";
import { navigationItems } from "../sidebar/navigation-items";

/** The screens as text links, the current one in bold; only where the window is wide enough. */
export function HeaderLinks() {
  const { t } = useTranslation();
  const current = routePathOf(useLocation().pathname);
  return (
    <nav aria-label={t("home.title")} className="hidden min-w-0 md:block">
      <ul className="flex flex-wrap items-center gap-x-4 gap-y-1 text-sm">
        {navigationItems.map(({ textKey, path }) => (
          <li key={path}>
            <Link
              to={path}
              aria-current={current === path ? "page" : undefined}
              className="rounded-sm text-white/90 hover:text-white hover:underline focus-visible:ring-2 focus-visible:ring-white focus-visible:outline-none aria-[current=page]:font-bold aria-[current=page]:text-white"
            >
              {t(textKey)}
            </Link>
          </li>
        ))}
      </ul>
    </nav>
  );
}
