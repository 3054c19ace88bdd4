import { useLayoutEffect, useRef } from "react";
import { SermonNavigator } from "../../features/sermons/navigator/sermon-navigator";
import { useSidebar } from "./sidebar-provider";

/** The sidebar's content panel, beside the icon rail: the home of the sermon navigator. */
export function SidebarPanel({ hidden }: { hidden: boolean }) {
  const { toggleRef } = useSidebar();
  const panel = useRef<HTMLDivElement>(null);
  // Hidden with the focus inside (Ctrl+B in the navigator's field), the focus would fall to the
  // page itself; it goes to the toggle that brings the panel back. Before the browser blurs it.
  useLayoutEffect(() => {
    if (hidden && panel.current?.contains(document.activeElement)) toggleRef.current?.focus();
  }, [hidden, toggleRef]);
  return (
    <div
      ref={panel}
      data-testid="sidebar-panel"
      hidden={hidden}
      className="min-h-0 min-w-0 flex-1 flex-col overflow-hidden border-r border-line bg-panel text-ink [&:not([hidden])]:flex"
    >
      <SermonNavigator />
    </div>
  );
}
