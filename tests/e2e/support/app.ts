// The real application, started by WebKitWebDriver on a private display with an empty home.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { remote } from "webdriverio";

import {
  descendantsNamed,
  freePort,
  start,
  type Started,
  waitForPort,
} from "./processes";
import { artifactsDir, program } from "./paths";
import { startXvfb, type Display } from "./xvfb";

export type Browser = Awaited<ReturnType<typeof remote>>;

export interface AppOptions {
  screen?: { width: number; height: number };
  home?: string; // reuse a home from an earlier run (a second start)
  env?: Record<string, string>;
  display?: Display;
  program?: string; // another copy of the program (the update tests install over theirs)
  downloadsDir?: string; // the Downloads folder (XDG_DOWNLOAD_DIR); home/Downloads unless given
  /** A session bus whose accessibility bus the application joins (the bridge stays off otherwise). */
  sessionBus?: string;
}

export interface RunningApp {
  browser: Browser;
  home: string;
  display: Display;
  dataDir: string;
  downloadsDir: string;
  /** Everything the driver and the application wrote, standard output included. */
  output(): string;
  /** Calls the host through the page's own bridge client. */
  invoke<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T>;
  /** The same, answering the JSON text as the page received it (WebDriver reorders keys). */
  invokeText(cmd: string, args?: Record<string, unknown>): Promise<string>;
  /** The process ids of the page's own processes (WebKitWebProcess), for taking one down. */
  pageProcesses(): number[];
  saveArtifacts(name: string): Promise<void>;
  close(): Promise<void>;
}

export async function launchApp(options: AppOptions = {}): Promise<RunningApp> {
  const { width, height } = options.screen ?? { width: 1920, height: 1080 };
  const ownDisplay = !options.display;
  const display = options.display ?? (await startXvfb(width, height));
  const home =
    options.home ?? mkdtempSync(path.join(os.tmpdir(), "tolmar-e2e-home-"));
  const downloadsDir = options.downloadsDir ?? path.join(home, "Downloads");
  mkdirSync(downloadsDir, { recursive: true });
  const port = await freePort();
  const driver: Started = start("WebKitWebDriver", [`--port=${port}`], {
    env: {
      PATH: process.env.PATH ?? "/usr/bin:/bin",
      HOME: home,
      DISPLAY: display.name,
      XDG_RUNTIME_DIR: mkdtempSync(path.join(os.tmpdir(), "tolmar-e2e-run-")),
      // No sound card here: a silent sink that still runs in real time.
      GST_PLUGIN_FEATURE_RANK: "fakeaudiosink:MAX",
      ...(options.sessionBus
        ? { DBUS_SESSION_BUS_ADDRESS: options.sessionBus }
        : { NO_AT_BRIDGE: "1" }),
      ...(options.downloadsDir ? { XDG_DOWNLOAD_DIR: downloadsDir } : {}),
      ...options.env,
    },
  });
  await waitForPort(port);
  let browser: Browser;
  try {
    browser = await remote({
      hostname: "127.0.0.1",
      port,
      path: "/",
      logLevel: "error",
      connectionRetryCount: 1,
      capabilities: {
        browserName: "zevozad-tolmar",
        "wdio:enforceWebDriverClassic": true,
        "webkitgtk:browserOptions": {
          binary: options.program ?? program,
          args: ["--automation"],
        },
      } as WebdriverIO.Capabilities,
    });
  } catch (error) {
    await driver.stop();
    if (ownDisplay) await display.stop();
    throw new Error(
      `the application did not start under the driver: ${String(error)}\n${driver.output()}`,
    );
  }

  const app: RunningApp = {
    browser,
    home,
    display,
    dataDir: path.join(home, ".local/share/com.prophettolmar.org"),
    downloadsDir,
    output: () => driver.output(),
    async invoke<T>(
      cmd: string,
      args: Record<string, unknown> = {},
    ): Promise<T> {
      return JSON.parse(await app.invokeText(cmd, args)) as T;
    },
    async invokeText(
      cmd: string,
      args: Record<string, unknown> = {},
    ): Promise<string> {
      const result = (await browser.executeAsync(
        (c: string, a: Record<string, unknown>, done: (r: unknown) => void) => {
          const w = window as unknown as {
            webkit: {
              messageHandlers: {
                ipc: { postMessage(m: unknown): Promise<unknown> };
              };
            };
            __TOLMAR_BRIDGE_TOKEN__: string;
          };
          w.webkit.messageHandlers.ipc
            .postMessage({ cmd: c, args: a, token: w.__TOLMAR_BRIDGE_TOKEN__ })
            .then(
              (value) =>
                done({
                  value:
                    typeof value === "string"
                      ? value
                      : JSON.stringify(value ?? null),
                }),
              (error: Error) =>
                done({ error: String(error?.message ?? error) }),
            );
        },
        cmd,
        args,
      )) as { value?: string; error?: string };
      if (result.error !== undefined) throw new Error(result.error);
      return result.value as string;
    },
    pageProcesses: () =>
      descendantsNamed(driver.child.pid!, "WebKitWebProcess"),
    async saveArtifacts(name: string) {
      mkdirSync(artifactsDir, { recursive: true });
      const safe = name.replace(/[^A-Za-z0-9_-]+/g, "_");
      // The output first: a screenshot of a page that has just started can hang the driver.
      writeFileSync(path.join(artifactsDir, `${safe}.log`), driver.output());
      await Promise.race([
        browser
          .saveScreenshot(path.join(artifactsDir, `${safe}.png`))
          .catch(() => undefined),
        new Promise((resolve) => setTimeout(resolve, 10000)),
      ]);
    },
    async close() {
      await browser.deleteSession().catch(() => undefined);
      await driver.stop();
      if (ownDisplay) await display.stop();
    },
  };
  return app;
}

export function removeHome(home: string): void {
  rmSync(home, { recursive: true, force: true });
}
