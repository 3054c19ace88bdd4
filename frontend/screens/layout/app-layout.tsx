import { useTranslation } from "react-i18next";
import { Link, Outlet, useLocation } from "react-router";
import { landingPath, routePathOf } from "../../core/app/route-paths";
import { navigationItems } from "./navigation-items";

/**
 * The root route's frame: the landing page alone, every other screen beside the icon rail and
 * under the header bar. The sermon navigator panel and the header's tools join it later.
 */
export function AppLayout() {
  const { t } = useTranslation();
  const current = routePathOf(useLocation().pathname);

  if (current === landingPath) return <Outlet />;

  return (
    <div className="flex min-h-screen bg-sand text-gray-900 dark:bg-neutral-900 dark:text-white">
      <nav
        aria-label={t("home.menu")}
        className="flex w-[calc(3rem+1px)] shrink-0 flex-col items-center gap-2 border-r border-ocean bg-sand py-4 dark:border-white dark:bg-neutral-800"
      >
        {navigationItems.map(({ textKey, path, icon: Icon }) => (
          <Link
            key={path}
            to={path}
            aria-label={t(textKey)}
            title={t(textKey)}
            aria-current={current === path ? "page" : undefined}
            className="rounded-md p-2 text-ocean hover:bg-white/60 aria-[current=page]:bg-white dark:text-white dark:hover:bg-neutral-700 dark:aria-[current=page]:bg-neutral-700"
          >
            <Icon aria-hidden="true" size={20} />
          </Link>
        ))}
      </nav>
      <div className="flex min-w-0 flex-1 flex-col">
        <header className="sticky top-0 z-10 border-b border-ocean bg-indigo p-4 text-white">
          <nav aria-label={t("home.title")} className="hidden flex-wrap gap-4 md:flex">
            {navigationItems.map(({ textKey, path }) => (
              <Link
                key={path}
                to={path}
                aria-current={current === path ? "page" : undefined}
                className="hover:underline aria-[current=page]:font-bold"
              >
                {t(textKey)}
              </Link>
            ))}
          </nav>
        </header>
        <main className="flex flex-col gap-4 p-4">
          <Outlet />
        </main>
      </div>
    </div>
  );
}
