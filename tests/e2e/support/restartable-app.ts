// The real application against the local content service, stopped and started again on the same
// home as often as a suite needs (what a run leaves for the next); all removed at the end.
import { after, before } from "node:test";

import { launchApp, removeHome, type AppOptions, type RunningApp } from "./app";
import { startContentService, type ContentService } from "./content-service";

export interface RestartableApp {
  /** The running application; throws before the suite has started it. */
  readonly app: RunningApp;
  readonly current: () => RunningApp | undefined;
  readonly content: ContentService;
  /** Closes the application and starts it again on the same home. */
  restart(screen?: AppOptions["screen"]): Promise<void>;
}

export function withRestartableApp(): RestartableApp {
  let content: ContentService | undefined;
  let app: RunningApp | undefined;
  let home = "";
  const launch = (screen?: AppOptions["screen"]) =>
    launchApp({
      home: home || undefined,
      screen,
      env: { TOLMAR_CONTENT_API: content!.url },
    });
  before(async () => {
    content = await startContentService();
    app = await launch();
    home = app.home;
  });
  after(async () => {
    await app?.close();
    await content?.stop();
    if (home) removeHome(home);
  });
  return {
    get app() {
      if (!app) throw new Error("the application did not start");
      return app;
    },
    current: () => app,
    get content() {
      if (!content) throw new Error("the content service did not start");
      return content;
    },
    async restart(screen) {
      await app?.close();
      app = undefined;
      app = await launch(screen);
    },
  };
}
