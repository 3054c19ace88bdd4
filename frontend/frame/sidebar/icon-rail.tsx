import { useTranslation } from "react-i18next";
import { useSidebar } from "./sidebar-provider";
import { LanguageHomeLink } from "../header/language-home-link";
import { NavigationList } from "./navigation-list";
import { UserMenu } from "../menus/user-menu/user-menu";

/** The sidebar's first column: the language's home, the screens, and the publisher's block. */
export function IconRail({ labelsShown }: { labelsShown: boolean }) {
  const { t } = useTranslation();
  const { isNarrow, setOpen, setOpenSheet } = useSidebar();
  // Following an entry expands the sidebar; in a narrow window the sheet makes way for the screen.
  const onFollow = () => {
    setOpen(true);
    if (isNarrow) setOpenSheet(false);
  };
  return (
    <div
      className={`flex h-full shrink-0 flex-col gap-4 border-r border-line bg-sand px-1.5 py-3 dark:bg-neutral-800 ${
        labelsShown ? "w-full" : "w-[calc(3rem+1px)]"
      }`}
    >
      <LanguageHomeLink labelsShown={labelsShown} onFollow={onFollow} />
      <nav aria-label={t("home.menu")} className="min-h-0 flex-1 overflow-y-auto">
        <NavigationList labelsShown={labelsShown} onFollow={onFollow} />
      </nav>
      <UserMenu labelsShown={labelsShown} />
    </div>
  );
}
