import { AppProviders } from "./core/app/app-providers";
import { mountOnce } from "./core/app/mount-once";
import { createQueryClient } from "./core/app/query-client";
import { createAppRouter } from "./core/app/router";
import { initI18n } from "./core/i18n/i18n";
import { AlertHost } from "./screens/dialogs/alert-host";
import { appScreens } from "./screens/layout/screen-table";

initI18n();

mountOnce(document.getElementById("root"), (root) => {
  root.render(
    <AppProviders
      queryClient={createQueryClient()}
      router={createAppRouter(appScreens)}
      overlays={<AlertHost />}
    />,
  );
});
