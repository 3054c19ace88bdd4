import { useEffect } from "react";
import { Outlet } from "react-router";
import { whenSettled } from "../shared/lib/hooks/when-settled";
import { loadAllCatalogues } from "../shared/lib/i18n/i18n";
import { useContentRefresh } from "../shared/lib/sync/use-content-refresh";
import { VerseSearchSlot } from "../frame/layout/verse-search-slot";
import { startDownloadHistory } from "./download-history-start";

const loadNotificationRefresh = () =>
  import("../shared/lib/notifications/refresh-notifications").then(
    (module) => module.refreshNotifications,
  );

/** Around every route, the landing page included: the verse search's slot and the content refresh. */
export function RootLayout() {
  useContentRefresh(loadNotificationRefresh);
  // Once the first screen is up, so that no later change of language waits for its texts.
  useEffect(() => whenSettled(() => void loadAllCatalogues()), []);
  useEffect(() => whenSettled(startDownloadHistory), []);
  return (
    <VerseSearchSlot>
      <Outlet />
    </VerseSearchSlot>
  );
}
