import { Tooltip } from "radix-ui";
import { useEffect, useState } from "react";
import { Outlet, useLocation } from "react-router";
import { opensVerseSearch } from "../../shared/lib/keyboard/keyboard";
import { landingPath, routePathOf } from "../../shared/lib/routes/route-paths";
import { refreshNotifications } from "../../shared/lib/notifications/refresh-notifications";
import { useContentRefresh } from "../../shared/lib/sync/use-content-refresh";
import { AppHeader } from "../header/app-header";
import { AppSidebar } from "../sidebar/app-sidebar";
import { VerseSearchSlot } from "./verse-search-slot";

/**
 * The root route's frame: the landing page alone, every other screen beside the sidebar and
 * under the header bar.
 */
export function AppLayout() {
  // Runs for the landing page too: the refresh belongs to the frame's first showing, not the header's.
  useContentRefresh(refreshNotifications);
  const current = routePathOf(useLocation().pathname);
  const [verseSearchOpen, setVerseSearchOpen] = useState(false);
  const framed = current !== landingPath;

  // Ctrl+F or Ctrl+K opens the verse search wherever its header button is.
  useEffect(() => {
    if (!framed) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (!opensVerseSearch(event)) return;
      event.preventDefault();
      setVerseSearchOpen(true);
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [framed]);

  return (
    <>
      {!framed ? (
        <Outlet />
      ) : (
        <Tooltip.Provider delayDuration={300}>
          <div className="flex min-h-screen bg-page text-ink">
            <AppSidebar />
            <div className="flex min-w-0 flex-1 flex-col">
              <AppHeader onOpenVerseSearch={() => setVerseSearchOpen(true)} />
              <main className="flex flex-1 flex-col gap-4 p-4">
                <Outlet />
              </main>
            </div>
          </div>
        </Tooltip.Provider>
      )}
      {/* At the same place on every route, the landing page included, so it keeps its text and hits. */}
      <VerseSearchSlot open={verseSearchOpen} onOpenChange={setVerseSearchOpen} />
    </>
  );
}
