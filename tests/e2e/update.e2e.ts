// A signed update from the local content service, installed the way a user does it: the header's
// update control, its install button and the confirmation. The progress bar moves with the
// download's events, and the program restarts into the new release; every attack on the update
// (a tampered package, a bad or foreign signature, a downgrade, another platform, plain http, a
// redirect off the update host, a package larger than announced) is refused, said in plain words
// in the control (the updater's reason goes to the log), and leaves the installed program as it
// was. A refused install stays in view in the user's language until a new attempt clears it.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import http from "node:http";
import type { AddressInfo } from "node:net";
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

const dropDown = "[data-radix-popper-content-wrapper]";
const installButton = `${dropDown} button[aria-label="${text("en", "button.confirm_action")}"]`;

/** From the landing page to the frame, in English. */
async function openFrameInEnglish(browser: Browser): Promise<void> {
  await clickWhenShown(
    browser,
    'button[aria-label="English"]',
    "the English flag",
  );
  await expectHash(browser, "#/sermons", "the frame after the English flag");
}

/** From the landing page to the frame, then the update control's install, confirmed. */
async function installFromUpdateControl(browser: Browser): Promise<void> {
  await openFrameInEnglish(browser);
  await installFromHeader(browser);
}

/** The update control's button (which checks again), its install button, the confirmation. */
async function installFromHeader(browser: Browser): Promise<void> {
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
  // The drop-down stays open with the confirmation, so the install can be followed.
  assert.ok(
    await browser.$(dropDown).isExisting(),
    "the drop-down is still open after the confirmation",
  );
}

/** Presses the update control's button until its drop-down is open. */
async function openDropDown(browser: Browser): Promise<void> {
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
    "the update control's drop-down opens",
  );
}

/** Closes the drop-down with Escape, as a user does. */
async function closeDropDown(browser: Browser): Promise<void> {
  await eventually(
    async () => {
      if (await browser.$(dropDown).isExisting())
        await browser.keys(["Escape"]);
      return browser.$(dropDown).isExisting();
    },
    (open) => !open,
    "the update control's drop-down closes",
  );
}

/** Closes the drop-down, then opens it with the button, which checks again. */
async function checkAgain(browser: Browser): Promise<void> {
  await closeDropDown(browser);
  await openDropDown(browser);
}

/** The drop-down's text, with its warning sign (an icon, not an emoji) read as "⚠". */
const dropDownText = (browser: Browser) =>
  browser.execute((selector) => {
    const box = document.querySelector(selector);
    if (!box) return "";
    const warned = box.querySelector("svg.lucide-triangle-alert") ? "⚠ " : "";
    return warned + (box.textContent ?? "");
  }, dropDown);

/** A server apart from the update host that sends every request elsewhere. */
async function startRedirector(target: string): Promise<{
  url: string;
  close(): Promise<void>;
}> {
  const server = http.createServer((req, res) => {
    res.writeHead(302, { Location: `${target}${req.url ?? "/"}` });
    res.end();
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address() as AddressInfo;
  return {
    url: `http://127.0.0.1:${port}`,
    close: () =>
      new Promise<void>((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}

describe("signed updates, from the update control", () => {
  let content: ContentService;
  let channel: UpdateChannel;
  let app: RunningApp | undefined;

  before(async () => {
    content = await startContentService({ testFaults: true });
    channel = openUpdateChannel(content);
  });
  after(async () => {
    await app?.close();
    await content?.stop();
    if (app) removeHome(app.home);
    channel?.remove();
  });

  scenario(
    "every attack on the update is refused: the control shows why and the program is unchanged",
    () => app,
    async () => {
      const installed = channel.installCopy("attacked");
      const before = sha(installed);
      const m = channel.manifest;
      const packageName = new URL(m.url).pathname.replace(/^\/updates\//, "");
      // The package's host (this redirector) sends the download to another host.
      const redirector = await startRedirector(content.storageUrl);
      const comment = (version: string, platform = channel.platform) =>
        `zevozad-tolmar ${version} ${platform}`;
      // The global signature (over the signature and its trusted comment) with one letter changed.
      const badSignature = (() => {
        const lines = String(m.signature).split("\n");
        const line = lines[3]!;
        lines[3] =
          line.slice(0, 20) + (line[20] === "A" ? "B" : "A") + line.slice(21);
        return lines.join("\n");
      })();
      // `installs`: the check offers it, so the user presses install; otherwise the check itself
      // refuses it. `shows`: what the control says. null: nothing is offered any more.
      const attacks: {
        name: string;
        manifest: () => Record<string, unknown>;
        installs: boolean;
        shows: RegExp | null;
      }[] = [
        {
          name: "a tampered package",
          manifest: () => ({ ...m, url: channel.tamperedUrl() }),
          installs: true,
          shows: /the package was altered/,
        },
        {
          name: "a bad signature",
          manifest: () => ({ ...m, signature: badSignature }),
          installs: true,
          shows: /the trusted comment was altered/,
        },
        {
          name: "a signature by another key",
          manifest: () => ({
            ...m,
            signature: channel.signature(comment("1.2.0"), "stranger"),
          }),
          installs: true,
          shows: /another key/,
        },
        {
          name: "a downgrade: an old signed package under the new version",
          manifest: () => ({
            ...m,
            signature: channel.signature(comment("1.0.0")),
          }),
          installs: true,
          shows: /signed as version 1\.0\.0/,
        },
        {
          name: "a package for another platform",
          manifest: () => ({
            ...m,
            signature: channel.signature(comment("1.2.0", "linux-riscv64")),
          }),
          installs: true,
          shows: /signed for linux-riscv64/,
        },
        {
          name: "a manifest pointing to http:",
          manifest: () => ({
            ...m,
            url: `http://updates.example.org/${packageName}`,
          }),
          installs: false,
          shows: /updates\.example\.org\/\S+ is not https/,
        },
        {
          name: "a redirect off the update host",
          manifest: () => ({
            ...m,
            url: `${redirector.url}/updates/${packageName}`,
          }),
          installs: true,
          shows: /redirects off its host/,
        },
        {
          name: "a package larger than the manifest says",
          manifest: () => ({ ...m, size: Number(m.size) - 1 }),
          installs: true,
          shows: /larger than the \d+ bytes its manifest names/,
        },
        // Last: once nothing newer is offered, the control has no button left to press.
        {
          name: "a replayed older manifest",
          manifest: () => ({
            ...m,
            version: "1.1.0",
            signature: channel.signature(comment("1.1.0")),
          }),
          installs: false,
          shows: null,
        },
      ];
      let tried = 0;
      let refused = 0;
      try {
        app = await launchApp({ program: installed, env: channel.env });
        const browser = app.browser;
        await openFrameInEnglish(browser);
        for (const attack of attacks) {
          tried += 1;
          channel.serve(attack.manifest() as typeof m);
          if (attack.installs) {
            await checkAgain(browser);
            // The check is done once the install button is back.
            await clickWhenShown(
              browser,
              installButton,
              `install, against ${attack.name}`,
            );
            await clickWhenShown(
              browser,
              `//div[@role="dialog"]//button[text()="${text("en", "button.confirm")}"]`,
              `the confirmation, against ${attack.name}`,
            );
          } else if (attack.shows) {
            await checkAgain(browser);
          } else {
            await closeDropDown(browser);
            await clickWhenShown(
              browser,
              updateButton,
              "the update control's button",
            );
          }
          if (attack.shows) {
            // The screen says it in plain words; the updater's own reason goes to the log.
            const says = text(
              "en",
              attack.installs ? "update.install_failed" : "update.check_failed",
            );
            const shown = await eventually(
              () => dropDownText(browser),
              (t) => t.startsWith("⚠ ") && t.includes(says),
              `the control shows the refusal of ${attack.name}`,
              30000,
            );
            assert.match(shown, /Zevozad Tolmar v1\.2\.0/, attack.name);
            assert.doesNotMatch(shown, attack.shows, attack.name);
            assert.match(
              app.output(),
              attack.shows,
              `the log has why ${attack.name} was refused`,
            );
          } else {
            await eventually(
              () => browser.$(updateButton).isExisting(),
              (exists) => !exists,
              `nothing is offered after ${attack.name}`,
            );
          }
          assert.equal(
            sha(installed),
            before,
            `the installed program is untouched after ${attack.name}`,
          );
          refused += 1;
        }
        console.log(
          `# update attacks: tried ${tried}, refused ${refused}, installed 0`,
        );
      } finally {
        channel.serve(channel.manifest);
        await redirector.close();
        await app?.close();
        if (app) removeHome(app.home);
        app = undefined;
      }
      assert.equal(refused, attacks.length);
    },
  );

  for (const [code, flag] of [
    ["fr", "Français"],
    ["es", "Español"],
  ] as const) {
    scenario(
      `a refused update says so in ${flag}, stays in view, and a new attempt clears it`,
      () => app,
      async () => {
        const installed = channel.installCopy(`refused-${code}`);
        const m = channel.manifest;
        channel.serve({
          ...m,
          signature: channel.signature(
            `zevozad-tolmar 1.2.0 ${channel.platform}`,
            "stranger",
          ),
        });
        try {
          app = await launchApp({ program: installed, env: channel.env });
          const browser = app.browser;
          await clickWhenShown(
            browser,
            `button[aria-label="${flag}"]`,
            `the flag ${flag}`,
          );
          await expectHash(browser, "#/sermons", `the frame in ${flag}`);
          const install = `${dropDown} button[aria-label="${text(code, "button.confirm_action")}"]`;
          const confirm = `//div[@role="dialog"]//button[text()="${text(code, "button.confirm")}"]`;
          await clickWhenShown(browser, updateButton, "the update control");
          await clickWhenShown(browser, install, "install");
          await clickWhenShown(browser, confirm, "the confirmation");
          assert.ok(
            await browser.$(dropDown).isExisting(),
            "the drop-down stays open after the confirmation",
          );
          const refused = text(code, "update.install_failed");
          const shown = await eventually(
            () => dropDownText(browser),
            (t) => t.startsWith("⚠ ") && t.includes(refused),
            `the refusal in ${flag}`,
            30000,
          );
          // The release as the service describes it: version, date and notes.
          const [before] = text(code, "update.released_on").split("{{date}}");
          assert.match(shown, /Zevozad Tolmar v1\.2\.0/);
          assert.ok(
            shown.includes(before!) && shown.includes("Next release"),
            `the release's date and notes are shown: ${shown}`,
          );
          assert.ok(!shown.includes("another key"), `no raw text: ${shown}`);
          assert.match(app.output(), /another key than the configured one/);

          // The good package, held after its first bytes: the attempt is under way.
          channel.serve({ ...m, url: `${m.url}?stall=65536` });
          await checkAgain(browser);
          await clickWhenShown(browser, install, "install, once more");
          await clickWhenShown(browser, confirm, "the confirmation, once more");
          const during = await eventually(
            () =>
              browser.execute((selector) => {
                const box = document.querySelector(selector);
                return {
                  bar: Boolean(box?.querySelector('[role="progressbar"]')),
                  warned: Boolean(
                    box?.querySelector("svg.lucide-triangle-alert"),
                  ),
                  text: box?.textContent ?? "",
                };
              }, dropDown),
            (d) => d.bar,
            "the second attempt's progress, in view without reopening",
          );
          assert.ok(
            !during.warned && !during.text.includes(refused),
            `the old refusal is gone: ${during.text}`,
          );
        } finally {
          channel.serve(channel.manifest);
          await app?.close();
          if (app) removeHome(app.home);
          app = undefined;
        }
      },
    );
  }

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
