// Long operations that fail for real end, and say why in the reader's language: a language
// download whose service stalls ends within the stall limit, one whose service is killed ends at
// once, each with the catalogue's words, "Try again" and no language folder left behind. The
// first is read in French, the second in English.
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import path from "node:path";
import { after, before, describe } from "node:test";

import { launchApp, removeHome, type RunningApp } from "./support/app";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import {
  clickWhenShown,
  expectHash,
  text,
  waitForElement,
} from "./support/page-texts";
import {
  centreOf,
  pointerClick,
  pointerClickAt,
  type Point,
} from "./support/pointer";
import { eventually, scenario } from "./support/scenario";
import {
  startDatabaseDeliveryProxy,
  type DatabaseDeliveryProxy,
} from "./support/slow-database-proxy";

// The host's stall limit, and the slack its once-a-second check and the page's render add.
const STALL_LIMIT_MS = 20000;
const SLACK_MS = 3000;

/** The open dialog's heading and whether it offers "Try again", or null. */
function dialogOf(app: RunningApp, tryAgain: string) {
  return app.browser.execute((retry: string) => {
    // The progress dialog, not the language menu's popover (a dialog too).
    const d = [...document.querySelectorAll('[role="dialog"]')].find((e) =>
      e.querySelector("h2"),
    );
    if (!d) return null;
    return {
      title: d.querySelector("h2")?.textContent ?? "",
      retry: [...d.querySelectorAll("button")].some(
        (b) => b.textContent === retry,
      ),
    };
  }, tryAgain);
}

describe("long operations that fail end, saying why", () => {
  let content: ContentService;
  let proxy: DatabaseDeliveryProxy;
  let app: RunningApp | undefined;

  before(async () => {
    content = await startContentService({ testFaults: true });
    proxy = await startDatabaseDeliveryProxy(content.url);
    app = await launchApp({ env: { TOLMAR_CONTENT_API: proxy.url } });
  });
  after(async () => {
    await app?.close();
    await proxy?.close();
    await content?.stop();
    if (app) removeHome(app.home);
  });

  /** Opens the language menu and presses the download of `name`, as a user does. */
  async function pressDownload(code: string, name: string) {
    const browser = app!.browser;
    await pointerClick(
      browser,
      `button[aria-label="${text(code, "home.lng")}"]`,
      "the language menu",
    );
    const button = `button[aria-label="${text(code, "button.download")} ${name}"]`;
    // Inside the scrolled popover list the driver's pointer is unreliable (see clickWhenShown);
    // what this scenario proves comes after the press.
    await clickWhenShown(browser, button, `download ${name}`);
  }

  scenario(
    "a stalled language download fails within the stall limit, in French, and tries again",
    () => app,
    async () => {
      const browser = app!.browser;
      const fr = (key: string) => text("fr", key);
      await waitForElement(
        browser,
        'button[aria-label="Français"]',
        "the French flag",
        {
          ms: 30000,
        },
      );
      await pointerClick(
        browser,
        'button[aria-label="Français"]',
        "the French flag",
      );
      await expectHash(browser, "#/sermons", "the French flag opens #/sermons");

      // Headers and 20 kB of German, then silence.
      proxy.deliver("de-de", { stall: "20000" });
      await pressDownload("fr", "Deutsch");
      const pressed = Date.now();
      const failure = `${fr("failure.language")} ${fr("failure.no_connection")}`;
      const shown = await eventually(
        () => dialogOf(app!, fr("button.try_again")),
        (d) => d?.title === failure,
        "the dialog says the download failed",
        STALL_LIMIT_MS + SLACK_MS + 5000,
      );
      const waited = Date.now() - pressed;
      console.log(`# stalled language download: failed after ${waited} ms`);
      assert.ok(
        waited >= STALL_LIMIT_MS - 1000,
        `not before the stall limit (${waited} ms)`,
      );
      assert.ok(
        waited <= STALL_LIMIT_MS + SLACK_MS,
        `within the stall limit (${waited} ms)`,
      );
      assert.ok(shown?.retry, "it offers Try again");
      assert.ok(
        !existsSync(path.join(app!.dataDir, "de")),
        "no German folder is left",
      );

      proxy.deliver("de-de", {});
      await pointerClick(
        browser,
        `//div[@role="dialog"]//button[.="${fr("button.try_again")}"]`,
        "Try again",
      );
      await eventually(
        () => dialogOf(app!, fr("button.try_again")),
        (d) => d?.title === fr("download.langue_is_downloaded"),
        "the second try completes",
        30000,
      );
      assert.ok(existsSync(path.join(app!.dataDir, "de/vigil9q4x_de.db")));
      await pointerClick(
        browser,
        `//div[@role="dialog"]//button[.="${fr("button.close")}"]`,
        "Close",
      );
    },
  );

  scenario(
    "a language download whose service is killed fails at once, in English",
    () => app,
    async () => {
      const browser = app!.browser;
      const en = (key: string) => text("en", key);
      // English chosen from the menu: the whole interface follows.
      await pointerClick(
        browser,
        `button[aria-label="${text("fr", "home.lng")}"]`,
        "the language menu",
      );
      await pointerClick(
        browser,
        '//li/button[.//span[.="English"]]',
        "English",
      );
      await waitForElement(
        browser,
        `button[aria-label="${en("home.lng")}"]`,
        "English menu",
      );

      // Slow enough to be killed half-way.
      proxy.deliver("ru-ru", { slow: "8000" });
      await pressDownload("en", "Русский");
      await eventually(
        () =>
          browser.execute(() =>
            Number(
              document
                .querySelector('[role="dialog"] h2 ~ div [role="progressbar"]')
                ?.getAttribute("aria-valuenow") ?? "0",
            ),
          ),
        (percent) => percent > 0,
        "the download under way",
        15000,
      );
      content.server.child.kill("SIGKILL");
      const killed = Date.now();
      const shown = await eventually(
        () => dialogOf(app!, en("button.try_again")),
        (d) =>
          d?.title ===
          `${en("failure.language")} ${en("failure.no_connection")}`,
        "the dialog says the download failed",
        STALL_LIMIT_MS + SLACK_MS,
      );
      const waited = Date.now() - killed;
      console.log(
        `# killed language download: failed ${waited} ms after the kill`,
      );
      assert.ok(
        waited < 5000,
        `at once, not at the stall limit (${waited} ms)`,
      );
      assert.ok(shown?.retry, "it offers Try again");
      assert.ok(
        !existsSync(path.join(app!.dataDir, "ru")),
        "no Russian folder is left",
      );
    },
  );
});
