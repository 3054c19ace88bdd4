import { Tooltip } from "radix-ui";
import { useTranslation } from "react-i18next";
import { Link, useLocation } from "react-router";
import { routePathOf } from "../../shared/lib/routes/route-paths";
import type { RailEntryProps } from "../header/language-home-link";
import { navigationItems } from "./navigation-items";

const itemClass =
  "flex items-center gap-3 rounded-md p-2 text-accent hover:bg-white/60 focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none aria-[current=page]:bg-white dark:hover:bg-neutral-700 dark:aria-[current=page]:bg-neutral-700";

/** The seven screens as icons with their texts, the current one marked. */
export function NavigationList({ labelsShown, onFollow }: RailEntryProps) {
  const { t } = useTranslation();
  const current = routePathOf(useLocation().pathname);
  return (
    <ul className="flex flex-col gap-1">
      {navigationItems.map(({ textKey, path, icon: Icon }) => {
        const text = t(textKey);
        const link = (
          <Link
            to={path}
            onClick={onFollow}
            aria-current={current === path ? "page" : undefined}
            className={itemClass}
          >
            <Icon aria-hidden="true" size={20} className="shrink-0" />
            <span className={labelsShown ? "truncate text-sm text-ink" : "sr-only"}>{text}</span>
          </Link>
        );
        return (
          <li key={path}>
            {labelsShown ? (
              link
            ) : (
              <Tooltip.Root>
                <Tooltip.Trigger asChild>{link}</Tooltip.Trigger>
                <Tooltip.Portal>
                  <Tooltip.Content
                    side="right"
                    sideOffset={6}
                    className="z-50 rounded-md bg-indigo px-2 py-1 text-xs text-white shadow-md"
                  >
                    {text}
                  </Tooltip.Content>
                </Tooltip.Portal>
              </Tooltip.Root>
            )}
          </li>
        );
      })}
    </ul>
  );
}
