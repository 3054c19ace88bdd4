import { SermonNavigator } from "../../features/sermons/navigator/sermon-navigator";

/** The sidebar's content panel, beside the icon rail: the home of the sermon navigator. */
export function SidebarPanel({ hidden }: { hidden: boolean }) {
  return (
    <div
      data-testid="sidebar-panel"
      hidden={hidden}
      className="min-h-0 min-w-0 flex-1 flex-col overflow-hidden border-r border-line bg-panel text-ink [&:not([hidden])]:flex"
    >
      <SermonNavigator />
    </div>
  );
}
