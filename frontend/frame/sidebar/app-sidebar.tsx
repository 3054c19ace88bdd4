import { Dialog } from "radix-ui";
import { useTranslation } from "react-i18next";
import { useSidebar } from "./sidebar-provider";
import { useReturnFocus } from "../../shared/ui/dialogs/return-focus";
import { IconRail } from "./icon-rail";
import { SidebarPanel } from "./sidebar-panel";

/**
 * The sidebar: beside the main column in wide windows (the icon rail, and the content panel while
 * expanded); in windows under 768 px an overlay sheet that the toggle opens and closes.
 */
export function AppSidebar() {
  const { t } = useTranslation();
  const { width, open, isNarrow, openSheet, setOpenSheet } = useSidebar();
  // Opened by the toggle or Ctrl+B, not by a trigger of its own: focus goes back where it was.
  const returnFocus = useReturnFocus();

  if (isNarrow) {
    return (
      <Dialog.Root open={openSheet} onOpenChange={setOpenSheet}>
        <Dialog.Portal>
          <Dialog.Overlay className="fixed inset-0 z-50 bg-black/50" />
          <Dialog.Content
            {...returnFocus}
            data-testid="sidebar-sheet"
            aria-describedby={undefined}
            className="fixed inset-y-0 left-0 z-50 flex w-72 flex-col bg-sand shadow-lg dark:bg-neutral-800"
          >
            <Dialog.Title className="sr-only">{t("home.menu")}</Dialog.Title>
            <IconRail labelsShown />
          </Dialog.Content>
        </Dialog.Portal>
      </Dialog.Root>
    );
  }

  return (
    <aside
      data-testid="sidebar"
      data-state={open ? "expanded" : "collapsed"}
      // Ends above the player bar, which would otherwise cover the navigator's right-hand end.
      style={{
        width: open ? width : "calc(3rem + 1px)",
        height: "calc(100vh - var(--player-bar-height))",
      }}
      className="sticky top-0 flex shrink-0 overflow-hidden transition-[width] duration-200 ease-linear"
    >
      <IconRail labelsShown={false} />
      {/* Kept mounted while collapsed, so the navigator keeps its place and fields. */}
      <SidebarPanel hidden={!open} />
    </aside>
  );
}
