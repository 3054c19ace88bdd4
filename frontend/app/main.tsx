import "./start-mark";
import "./index.css";
import { AppProviders } from "./providers/app-providers";
import { mountOnce } from "./mount-once";
import { createAppRouter } from "./router";
import { setTransport } from "../shared/lib/bridge/transport";
import { WebKitTransport } from "../shared/lib/bridge/webkit-transport";
import { initI18n, loadFirstCatalogue } from "../shared/lib/i18n/i18n";
import { DEFAULT_SELECTION, readStoredSelection } from "../shared/lib/i18n/language";
import { AlertHost } from "../shared/ui/dialogs/alert-host";
import { PlayerBarSlot } from "./player-bar-slot";
import { alertPlayerNotices } from "./player-notices";
import { alertStoreNotice } from "./store-notice";
import { appScreens } from "./screen-table";

initI18n();
// The stored language's texts load behind the splash, so the first screen shows in them; the
// other catalogues, English among them, follow once it is up.
const texts = loadFirstCatalogue(
  (readStoredSelection(window.localStorage) ?? DEFAULT_SELECTION).webTranslation,
);

mountOnce(document.getElementById("root"), (root) => {
  // Installed with the one mount: a second transport would take over the host's event dispatcher
  // and leave the first one's listeners deaf.
  setTransport(new WebKitTransport());
  alertPlayerNotices();
  alertStoreNotice(texts);
  root.render(
    <AppProviders
      router={createAppRouter(appScreens)}
      overlays={<AlertHost />}
      playerBar={<PlayerBarSlot />}
      ready={texts}
    />,
  );
});
