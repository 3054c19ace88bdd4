// The set-up most scenarios share: the local content service, the real application pointed at
// it, and (when asked) the stand-in desktop opener; all stopped and removed afterwards.
import { rmSync } from "node:fs";
import { after, before } from "node:test";

import { launchApp, removeHome, type AppOptions, type RunningApp } from "./app";
import {
  startContentService,
  type ContentService,
  type ContentServiceOptions,
} from "./content-service";
import { makeStandInOpener, type StandInOpener } from "./stand-in-opener";

export interface AppWithContentOptions {
  content?: ContentServiceOptions;
  /** Put the stand-in opener first on the program's PATH and as its mail and web handler. */
  opener?: boolean;
  /** How to start the program; a function runs after `prepare` (a proxy it started). */
  launch?: AppOptions | ((content: ContentService) => AppOptions);
  /** Runs once the service is up, before the application starts (files to serve). */
  prepare?(content: ContentService): void | Promise<void>;
  /** Runs once the application is up (installed databases to point at the service). */
  ready?(app: RunningApp, content: ContentService): void | Promise<void>;
  /** Leave the home in place at the end: a later start reuses it and removes it. */
  keepHome?: boolean;
}

export interface AppWithContent {
  /** The running application; throws when the set-up failed. */
  readonly app: RunningApp;
  /** The running application or nothing, for `scenario`. */
  readonly current: () => RunningApp | undefined;
  readonly content: ContentService;
  /** Present when `opener` was asked for. */
  readonly opener: StandInOpener;
}

export interface StartedAppWithContent extends AppWithContent {
  stop(): Promise<void>;
}

/** Starts everything now; the caller stops it (screenshot scripts, benchmarks). */
export async function startAppWithContent(
  options: AppWithContentOptions = {},
): Promise<StartedAppWithContent> {
  const opener = options.opener ? makeStandInOpener() : undefined;
  const content = await startContentService(options.content);
  let app: RunningApp | undefined;
  const stop = async () => {
    await app?.close();
    await content.stop();
    if (app && !options.keepHome) removeHome(app.home);
    if (opener) rmSync(opener.bin, { recursive: true, force: true });
  };
  try {
    await options.prepare?.(content);
    const launch =
      typeof options.launch === "function"
        ? options.launch(content)
        : (options.launch ?? {});
    app = await launchApp({
      ...launch,
      env: {
        TOLMAR_CONTENT_API: content.url,
        ...(opener
          ? { PATH: opener.path, XDG_DATA_DIRS: opener.dataDirs }
          : {}),
        ...launch.env,
      },
    });
    await options.ready?.(app, content);
  } catch (error) {
    await stop();
    throw error;
  }
  const started = app;
  return {
    app: started,
    current: () => started,
    content,
    get opener(): StandInOpener {
      if (!opener) throw new Error("this set-up has no stand-in opener");
      return opener;
    },
    stop,
  };
}

/** Runs `body` once for each screen size, each time in a freshly started application. */
export async function forEachScreen(
  screens: { width: number; height: number }[],
  body: (app: RunningApp, size: string, width: number) => Promise<void>,
): Promise<void> {
  for (const screen of screens) {
    const run = await startAppWithContent({ launch: { screen } });
    try {
      await body(run.app, `${screen.width}x${screen.height}`, screen.width);
    } finally {
      await run.stop();
    }
  }
}

/** Starts everything before the suite's scenarios and stops it after them. */
export function withAppAndContent(
  options: AppWithContentOptions = {},
): AppWithContent {
  let started: StartedAppWithContent | undefined;
  before(async () => {
    started = await startAppWithContent(options);
  });
  after(async () => {
    await started?.stop();
  });
  const get = (): StartedAppWithContent => {
    if (!started)
      throw new Error("the application and content service did not start");
    return started;
  };
  return {
    get app() {
      return get().app;
    },
    current: () => started?.app,
    get content() {
      return get().content;
    },
    get opener() {
      return get().opener;
    },
  };
}
