import { PanelLeft } from "lucide-react";
import { useSidebar } from "../../core/app/providers/sidebar-provider";
import { headerToolClass } from "./header-tool-style";

export function SidebarToggle() {
  const { isNarrow, open, openSheet, toggleSidebar } = useSidebar();
  return (
    <button
      type="button"
      className={headerToolClass}
      onClick={toggleSidebar}
      aria-label="Toggle Sidebar"
      aria-expanded={isNarrow ? openSheet : open}
      aria-keyshortcuts="Control+B Meta+B"
      title="Toggle Sidebar (Ctrl+B)"
    >
      <PanelLeft aria-hidden="true" size={16} />
    </button>
  );
}
