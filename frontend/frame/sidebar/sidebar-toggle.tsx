import { PanelLeft } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useSidebar } from "./sidebar-provider";
import { headerToolClass } from "../header/header-tool-style";

/** Shows or hides the sidebar, the application's menu. */
export function SidebarToggle() {
  const { t } = useTranslation();
  const { isNarrow, open, openSheet, toggleSidebar, toggleRef } = useSidebar();
  return (
    <button
      ref={toggleRef}
      type="button"
      className={headerToolClass}
      onClick={toggleSidebar}
      aria-label={t("home.menu")}
      aria-expanded={isNarrow ? openSheet : open}
      aria-keyshortcuts="Control+B Meta+B"
      title={`${t("home.menu")} (${t("text.ctrl_key")}+B)`}
    >
      <PanelLeft aria-hidden="true" size={16} />
    </button>
  );
}
