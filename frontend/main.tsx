import "./core/app/start-mark";
import "./index.css";
import { AppProviders } from "./core/app/app-providers";
import { mountOnce } from "./core/app/mount-once";
import { createQueryClient } from "./core/app/query-client";
import { createAppRouter } from "./core/app/router";
import { setTransport } from "./core/bridge/transport";
import { WebKitTransport } from "./core/bridge/webkit-transport";
import { initI18n } from "./core/i18n/i18n";
import { failInterruptedDownloads } from "./core/offline/download-history";
import { AlertHost } from "./screens/dialogs/alert-host";
import { PlayerBar } from "./screens/player/player-bar";
import { appScreens } from "./screens/layout/screen-table";

initI18n();

mountOnce(document.getElementById("root"), (root) => {
  // Installed with the one mount: a second transport would take over the host's event dispatcher
  // and leave the first one's listeners deaf.
  setTransport(new WebKitTransport());
  failInterruptedDownloads();
  root.render(
    <AppProviders
      queryClient={createQueryClient()}
      router={createAppRouter(appScreens)}
      overlays={<AlertHost />}
      playerBar={<PlayerBar />}
    />,
  );
});
