import { useEffect } from "react";
import { Outlet } from "react-router";
import { whenSettled } from "../shared/lib/hooks/when-settled";
import { DEFAULT_CATALOGUE } from "../shared/lib/i18n/catalogues";
import { loadCatalogue } from "../shared/lib/i18n/i18n";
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
  // English, the fallback of every text, once the first screen is up; the other catalogues only
  // when a language is about to be chosen (a flag pointed at, the language menu opened).
  useEffect(() => whenSettled(() => void loadCatalogue(DEFAULT_CATALOGUE)), []);
  useEffect(() => whenSettled(startDownloadHistory), []);
  return (
    <VerseSearchSlot>
      <Outlet />
    </VerseSearchSlot>
  );
}
