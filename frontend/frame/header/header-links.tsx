import { Ellipsis } from "lucide-react";
import { DropdownMenu } from "radix-ui";
import { useLayoutEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { Link, useLocation } from "react-router";
import { routePathOf } from "../../shared/lib/routes/route-paths";
import { navigationItems } from "../sidebar/navigation-items";
import { headerToolClass } from "./header-tool-style";
import { LINK_GAP, linksThatFit } from "./links-that-fit";

const linkClass =
  "rounded-sm whitespace-nowrap text-white/90 hover:text-white hover:underline focus-visible:ring-2 focus-visible:ring-white focus-visible:outline-none aria-[current=page]:font-bold aria-[current=page]:text-white";
const itemClass =
  "flex cursor-pointer rounded-md px-2 py-1.5 text-sm outline-none select-none data-highlighted:bg-white/60 aria-[current=page]:font-bold dark:data-highlighted:bg-neutral-700";

/**
 * The screens as text links on one line, the current one in bold; those the line cannot hold are
 * listed by a button at its end. Only where the window is wide enough.
 */
export function HeaderLinks() {
  const { t } = useTranslation();
  const current = routePathOf(useLocation().pathname);
  const navRef = useRef<HTMLElement>(null);
  const measureRef = useRef<HTMLUListElement>(null);
  const [shown, setShown] = useState(navigationItems.length);

  // Every link is laid out once, unseen, so its width is known whichever are shown.
  useLayoutEffect(() => {
    const nav = navRef.current;
    const measure = measureRef.current;
    if (!nav || !measure || typeof ResizeObserver !== "function") return;
    const fit = () => {
      const widths = [...measure.children].map((item) => (item as HTMLElement).offsetWidth);
      setShown(linksThatFit(widths, nav.clientWidth));
    };
    fit();
    const observer = new ResizeObserver(fit);
    observer.observe(nav);
    observer.observe(measure);
    return () => observer.disconnect();
  }, []);

  const link = (path: string, textKey: string) => (
    <Link to={path} aria-current={current === path ? "page" : undefined} className={linkClass}>
      {t(textKey)}
    </Link>
  );
  const rest = navigationItems.slice(shown);
  return (
    <nav
      ref={navRef}
      aria-label={t("home.title")}
      className="relative hidden min-w-0 flex-1 overflow-hidden md:block"
    >
      <ul
        ref={measureRef}
        aria-hidden="true"
        className="invisible absolute flex w-max text-sm"
        style={{ gap: LINK_GAP }}
      >
        {navigationItems.map(({ textKey, path }) => (
          <li key={path} className="font-bold whitespace-nowrap">
            {t(textKey)}
          </li>
        ))}
      </ul>
      <ul className="flex items-center text-sm" style={{ gap: LINK_GAP }}>
        {navigationItems.slice(0, shown).map(({ textKey, path }) => (
          <li key={path}>{link(path, textKey)}</li>
        ))}
        {rest.length > 0 ? (
          <li>
            <DropdownMenu.Root>
              <DropdownMenu.Trigger aria-label={t("button.see_more")} className={headerToolClass}>
                <Ellipsis aria-hidden="true" size={16} />
              </DropdownMenu.Trigger>
              <DropdownMenu.Portal>
                <DropdownMenu.Content
                  align="start"
                  sideOffset={4}
                  className="z-50 min-w-40 rounded-lg border border-line bg-panel p-1 text-ink shadow-lg"
                >
                  {rest.map(({ textKey, path }) => (
                    <DropdownMenu.Item key={path} asChild className={itemClass}>
                      <Link to={path} aria-current={current === path ? "page" : undefined}>
                        {t(textKey)}
                      </Link>
                    </DropdownMenu.Item>
                  ))}
                </DropdownMenu.Content>
              </DropdownMenu.Portal>
            </DropdownMenu.Root>
          </li>
        ) : null}
      </ul>
    </nav>
  );
}
