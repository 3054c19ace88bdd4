import { QueryClientProvider } from "@tanstack/react-query";
import { Tooltip } from "radix-ui";
import { useEffect } from "react";
import { Outlet } from "react-router";
import { opensVerseSearch } from "../../shared/lib/keyboard/keyboard";
import { DownloadHistoryProvider } from "../../shared/lib/offline/download-history-provider";
import { appQueryClient } from "../../shared/lib/queries/query-client";
import { AppHeader } from "../header/app-header";
import { AppSidebar } from "../sidebar/app-sidebar";
import { SidebarProvider } from "../sidebar/sidebar-provider";
import { CONTENT_ID, SkipLinks } from "./skip-links";
import { useOpenVerseSearch } from "./verse-search-slot";

const SIDEBAR_WIDTH_PX = 350;

/**
 * The frame of every screen but the landing page: the sidebar beside it, the header above it, the
 * query cache every screen reads through, and the sidebar's and the download history's state.
 */
export function AppLayout() {
  const openVerseSearch = useOpenVerseSearch();

  // Ctrl+F or Ctrl+K opens the verse search wherever its header button is.
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (!opensVerseSearch(event)) return;
      event.preventDefault();
      openVerseSearch();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [openVerseSearch]);

  return (
    <QueryClientProvider client={appQueryClient()}>
      <SidebarProvider width={SIDEBAR_WIDTH_PX}>
        <DownloadHistoryProvider>
          <Tooltip.Provider delayDuration={300}>
            <div className="flex min-h-screen bg-page text-ink">
              <SkipLinks />
              <AppSidebar />
              <div className="flex min-w-0 flex-1 flex-col">
                <AppHeader onOpenVerseSearch={openVerseSearch} />
                <main
                  id={CONTENT_ID}
                  tabIndex={-1}
                  className="flex flex-1 flex-col gap-4 p-4 focus:outline-none"
                >
                  <Outlet />
                </main>
              </div>
            </div>
          </Tooltip.Provider>
        </DownloadHistoryProvider>
      </SidebarProvider>
    </QueryClientProvider>
  );
}
