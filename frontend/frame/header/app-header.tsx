import { DownloadsMenu } from "../menus/downloads-menu/downloads-menu";
import { LanguageMenu } from "../menus/language-menu/language-menu";
import { UpdateControl } from "../update-control/update-control";
import { HeaderLinks } from "./header-links";
import { NotificationSlot } from "../layout/notification-slot";
import { SidebarToggle } from "../sidebar/sidebar-toggle";
import { ThemeToggle } from "../theme/theme-toggle";
import { VerseSearchButton } from "./verse-search-button";
import { useHeightVariable } from "../../shared/lib/hooks/use-height-variable";

/** The bar over every screen: the screens on the left, the global tools on the right. */
export function AppHeader({ onOpenVerseSearch }: { onOpenVerseSearch: () => void }) {
  // The screens' sticky bands sit just below it, however high it is.
  const heightRef = useHeightVariable("--header-height");
  return (
    <header
      ref={heightRef}
      className="sticky top-0 z-40 flex items-center justify-between gap-4 border-b border-line bg-indigo p-4 text-white"
    >
      <HeaderLinks />
      <div className="ml-auto flex shrink-0 items-center gap-2">
        <NotificationSlot />
        <UpdateControl />
        <DownloadsMenu />
        <VerseSearchButton onOpen={onOpenVerseSearch} />
        <SidebarToggle />
        <ThemeToggle />
        <LanguageMenu />
      </div>
    </header>
  );
}
