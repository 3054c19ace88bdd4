// A signed update from the local content service, installed the way a user does it: the header's
// update control, its install button and the confirmation. The progress bar moves with the
// download's events, and the program restarts into the new release; a tampered package is
// refused with the installed program left as it was.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { after, before, describe } from "node:test";

import { launchApp, removeHome, type RunningApp } from "./support/app";
import type { Browser } from "./support/app";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import { recordedEvents, recordEvents } from "./support/page-bridge";
import { clickWhenShown, expectHash, text } from "./support/page-texts";
import { nextProgram } from "./support/paths";
import { eventually, scenario } from "./support/scenario";
import {
  openUpdateChannel,
  sha,
  type UpdateChannel,
} from "./support/update-channel";

const updateButton = 'header button[aria-label="Zevozad Tolmar v1.2.0"]';

/** From the landing page to the frame, then the update control's install, confirmed. */
async function installFromUpdateControl(browser: Browser): Promise<void> {
  await clickWhenShown(
    browser,
    'button[aria-label="English"]',
    "the English flag",
  );
  await expectHash(browser, "#/sermons", "the frame after the English flag");
  await clickWhenShown(browser, updateButton, "the update control's button");
  await clickWhenShown(
    browser,
    `button[aria-label="${text("en", "button.confirm_action")}"]`,
    "the update control's install button",
  );
  await clickWhenShown(
    browser,
    `//div[@role="dialog"]//button[text()="${text("en", "button.confirm")}"]`,
    "the confirmation's Confirm button",
  );
  // The drop-down closes with the confirmation; the user opens it again to follow the install.
  await eventually(
    async () => {
      const open = () =>
        browser.$("[data-radix-popper-content-wrapper]").isExisting();
      if (await open()) return true;
      await clickWhenShown(
        browser,
        updateButton,
        "the update control's button",
      );
      await new Promise((r) => setTimeout(r, 500));
      return open();
    },
    (open) => open,
    "the update control's drop-down opens again",
  );
}

describe("signed updates, from the update control", () => {
  let content: ContentService;
  let channel: UpdateChannel;
  let app: RunningApp | undefined;

  before(async () => {
    content = await startContentService();
    channel = openUpdateChannel(content);
  });
  after(async () => {
    await app?.close();
    await content?.stop();
    if (app) removeHome(app.home);
    channel?.remove();
  });

  scenario(
    "a tampered package is refused: the control shows why and nothing changes",
    () => app,
    async () => {
      const installed = channel.installCopy("tampered");
      const before = sha(installed);
      channel.serve({ ...channel.manifest, url: channel.tamperedUrl() });
      try {
        app = await launchApp({ program: installed, env: channel.env });
        await installFromUpdateControl(app.browser);
        const shown = await eventually(
          () =>
            app!.browser.execute(
              () =>
                document.querySelector("[data-radix-popper-content-wrapper]")
                  ?.textContent ?? "",
            ),
          (t) => /⚠️.*signature/i.test(t),
          "the update control's drop-down shows the refusal",
          30000,
        );
        assert.match(shown, /Zevozad Tolmar v1\.2\.0/);
        assert.equal(
          sha(installed),
          before,
          "the installed program is untouched",
        );
      } finally {
        channel.serve(channel.manifest);
        await app?.close();
        if (app) removeHome(app.home);
        app = undefined;
      }
    },
  );

  scenario(
    "the control's install shows the download's progress and restarts into the new release",
    () => app,
    async () => {
      const installed = channel.installCopy("good");
      // Slowed down, so the bar can be watched as it fills (a few seconds for the package).
      channel.serve({
        ...channel.manifest,
        url: `${channel.manifest.url}?slow=6000000`,
      });
      app = await launchApp({ program: installed, env: channel.env });
      const browser = app.browser;
      await recordEvents(browser);
      await installFromUpdateControl(browser);

      const bar: number[] = [];
      const heard = new Set<string>();
      let pageGone = false;
      try {
        await eventually(
          async () => {
            // Until the restart takes the page away, sample what it shows and receives.
            if (!pageGone) {
              try {
                const value = await browser.execute(() =>
                  document
                    .querySelector(
                      '[data-radix-popper-content-wrapper] [role="progressbar"]',
                    )
                    ?.getAttribute("aria-valuenow"),
                );
                if (value) bar.push(Number(value));
                const events = await recordedEvents<{ event: string }>(
                  browser,
                  "update_download_progress",
                );
                for (const e of events) heard.add(e.event);
              } catch {
                pageGone = true;
              }
            }
            return app!.output();
          },
          (out) => out.includes("⬆️ App updated (version changed)"),
          "the restarted program provisions for its new version",
          60000,
        );
      } finally {
        // The restarted program is no longer the driver's session: stop it by its path.
        spawnSync("pkill", ["-f", installed]);
      }
      assert.ok(
        heard.has("Started") && heard.has("Progress"),
        `the download's events reached the page: ${[...heard].join(", ")}`,
      );
      const moving = [...new Set(bar)];
      console.log(`# the bar showed ${moving.join(", ")}`);
      assert.ok(
        moving.length >= 3,
        `the bar moved through several values: ${moving.join(", ")}`,
      );
      assert.deepEqual(
        moving,
        [...moving].sort((a, b) => a - b),
        "the bar only fills",
      );
      assert.equal(
        sha(installed),
        sha(nextProgram),
        "the new release replaced the installed program",
      );
    },
  );
});
