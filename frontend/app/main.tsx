import "./start-mark";
import "./index.css";
import { AppProviders } from "./providers/app-providers";
import { mountOnce } from "./mount-once";
import { createAppRouter } from "./router";
import { setTransport } from "../shared/lib/bridge/transport";
import { WebKitTransport } from "../shared/lib/bridge/webkit-transport";
import { initI18n, loadCatalogue } from "../shared/lib/i18n/i18n";
import { DEFAULT_SELECTION, readStoredSelection } from "../shared/lib/i18n/language";
import { failInterruptedDownloads, shareHistory } from "../shared/lib/offline/download-history";
import { AlertHost } from "../shared/ui/dialogs/alert-host";
import { PlayerBarSlot } from "./player-bar-slot";
import { alertPlayerNotices } from "./player-notices";
import { alertStoreNotice } from "./store-notice";
import { appScreens } from "./screen-table";

initI18n();
// The stored language's texts load behind the splash, so the first screen shows in them.
const texts = loadCatalogue(
  (readStoredSelection(window.localStorage) ?? DEFAULT_SELECTION).webTranslation,
);

mountOnce(document.getElementById("root"), (root) => {
  // Installed with the one mount: a second transport would take over the host's event dispatcher
  // and leave the first one's listeners deaf.
  setTransport(new WebKitTransport());
  // This copy's own list: another copy's running downloads in the shared file are not ours to end.
  failInterruptedDownloads();
  alertPlayerNotices();
  alertStoreNotice(texts);
  void shareHistory().catch((error: unknown) =>
    console.error("Cannot share the download history:", error),
  );
  root.render(
    <AppProviders
      router={createAppRouter(appScreens)}
      overlays={<AlertHost />}
      playerBar={<PlayerBarSlot />}
      ready={texts}
    />,
  );
});
