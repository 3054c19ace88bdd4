import "./start-mark";
import "./index.css";
import { AppProviders } from "./providers/app-providers";
import { mountOnce } from "./mount-once";
import { createQueryClient } from "./providers/query-client";
import { createAppRouter } from "./router";
import { setTransport } from "../shared/lib/bridge/transport";
import { WebKitTransport } from "../shared/lib/bridge/webkit-transport";
import { initI18n } from "../shared/lib/i18n/i18n";
import { failInterruptedDownloads, shareHistory } from "../shared/lib/offline/download-history";
import { AlertHost } from "../shared/ui/dialogs/alert-host";
import { PlayerBar } from "../frame/player-bar/player-bar";
import { appScreens } from "./screen-table";

initI18n();

mountOnce(document.getElementById("root"), (root) => {
  // Installed with the one mount: a second transport would take over the host's event dispatcher
  // and leave the first one's listeners deaf.
  setTransport(new WebKitTransport());
  // This copy's own list: another copy's running downloads in the shared file are not ours to end.
  failInterruptedDownloads();
  void shareHistory().catch((error: unknown) =>
    console.error("Cannot share the download history:", error),
  );
  root.render(
    <AppProviders
      queryClient={createQueryClient()}
      router={createAppRouter(appScreens)}
      overlays={<AlertHost />}
      playerBar={<PlayerBar />}
    />,
  );
});
