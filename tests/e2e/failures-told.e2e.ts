// Failures of the reader's own work, provoked for real and read off the screen: on a full disk
// (a real tmpfs mounted over Downloads) a recording's download and a PDF export say there is no
// room, leave no partial file, and the downloads menu offers the failed record again, which then
// succeeds once room is made; a track whose address answers nothing says in the player bar that
// it cannot be played. Each in French and in English.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdirSync, readdirSync, rmSync } from "node:fs";
import path from "node:path";
import { after, describe } from "node:test";

import type { RunningApp } from "./support/app";
import { withAppAndContent } from "./support/app-with-content";
import {
  clickWhenShown,
  expectHash,
  text,
  waitForElement,
} from "./support/page-texts";
import { makeTone } from "./support/player";
import { pointerClick } from "./support/pointer";
import { rewriteMediaAddresses } from "./support/reader";
import { eventually, scenario } from "./support/scenario";

const fr = (key: string) => text("fr", key);
const en = (key: string) => text("en", key);

/** Every file under `dir`, relative. */
function filesUnder(dir: string): string[] {
  return readdirSync(dir, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile())
    .map((e) => path.relative(dir, path.join(e.parentPath, e.name)));
}

/** The headings of the open dialogs that have one (not the menus' popovers). */
function headings(app: RunningApp) {
  return app.browser.execute(() =>
    [...document.querySelectorAll('[role="dialog"], [role="alertdialog"]')]
      .map((d) => d.querySelector("h2")?.textContent ?? "")
      .filter(Boolean),
  );
}

const pageText = (app: RunningApp) =>
  app.browser.execute(() => document.body.innerText);

const closeDialog = (app: RunningApp, t: (key: string) => string) =>
  pointerClick(
    app.browser,
    `//*[@role="dialog" or @role="alertdialog"]//button[.="${t("button.close")}"]`,
    "Close",
  );

/** From the landing page, as a reader who chooses the language there: the sermons in it. */
async function chooseOnLanding(app: RunningApp, code: "fr" | "en") {
  const browser = app.browser;
  const flag = code === "fr" ? "Français" : "English";
  await browser.execute(() => {
    window.location.hash = "#/landing";
  });
  await waitForElement(browser, `button[aria-label="${flag}"]`, flag, {
    ms: 30000,
  });
  await pointerClick(browser, `button[aria-label="${flag}"]`, flag);
  await expectHash(browser, "#/sermons", `${flag} opens #/sermons`);
}

/** What the reader does on a full Downloads disk, and the record tried again once it has room. */
async function onAFullDisk(app: RunningApp, filler: string, code: "fr" | "en") {
  const browser = app.browser;
  const t = (key: string) => text(code, key);
  await chooseOnLanding(app, code);

  const reader = `section[aria-label="${t("home.sermon")}"]`;
  await pointerClick(
    browser,
    `${reader} button[aria-label="${t("button.audio")}"]`,
    "the sermon's download",
  );
  const audioFailure = `${t("failure.audio")} ${t("failure.no_space")}`;
  await eventually(
    () => headings(app),
    (h) => h.includes(audioFailure),
    "the download says there is no room",
    25000,
  );
  assert.deepEqual(filesUnder(app.downloadsDir), ["filler"], "no partial file");
  await closeDialog(app, t);

  await pointerClick(
    browser,
    `button[aria-label="${t("button.pdf")}"]`,
    "the printer",
  );
  await eventually(
    () => pageText(app),
    (shown) => shown.includes(`${t("failure.pdf")} ${t("failure.no_space")}`),
    "the export says there is no room",
    25000,
  );
  assert.deepEqual(filesUnder(app.downloadsDir), ["filler"], "no partial PDF");
  await closeDialog(app, t);

  // The downloads menu shows the failed record, offered again; with room it is kept.
  await pointerClick(
    browser,
    `button[aria-label="${t("button.download")}"]`,
    "the downloads menu",
  );
  // The failed record (an earlier pass may have kept another).
  const failedRow = `//*[@data-testid="download-row"][.//*[text()="${t("download.status_failed")}"]]`;
  await waitForElement(browser, failedRow, "the failed record");
  rmSync(filler);
  await clickWhenShown(
    browser,
    `${failedRow}//button[@aria-label="${t("button.try_again")}"]`,
    "Try again",
  );
  await eventually(
    () => Promise.resolve(filesUnder(app.downloadsDir)),
    (files) =>
      files.some((f) => f.endsWith(".mp3")) &&
      !files.some((f) => f.endsWith(".tmp")),
    "the recording kept once there is room",
    25000,
  );
  await browser.keys("Escape");
}

describe("failures of downloads, exports and tracks are told", () => {
  let mounted = "";
  const fx = withAppAndContent({
    content: { testFaults: true },
    opener: true,
    prepare(content) {
      for (const lang of ["fr", "en"]) {
        const file = path.join(content.filesDir, `audio/${lang}/tl-01.mp3`);
        mkdirSync(path.dirname(file), { recursive: true });
        makeTone(file, 20, 440);
      }
    },
    ready(app, content) {
      for (const lang of ["fr", "en"]) {
        const db = path.join(app.dataDir, `${lang}/vigil9q4x_${lang}.db`);
        rewriteMediaAddresses(db, `${content.url}/files/`);
        // Nothing listens on port 9 of the loopback: the track's address answers nothing.
        execFileSync("sqlite3", [
          db,
          "UPDATE sermons SET audio = 'http://127.0.0.1:9/audio/tl-02.mp3' WHERE number = 2",
        ]);
      }
    },
  });
  after(() => {
    if (mounted) execFileSync("umount", [mounted]);
  });

  for (const code of ["fr", "en"] as const)
    scenario(
      `on a full disk the download and the PDF say there is no room, and the record is tried again (${code})`,
      fx.current,
      async () => {
        const app = fx.app;
        // A 2 MiB tmpfs over Downloads, filled to its last byte.
        execFileSync("mount", [
          "-t",
          "tmpfs",
          "-o",
          "size=2m",
          "tmpfs",
          app.downloadsDir,
        ]);
        mounted = app.downloadsDir;
        const filler = path.join(app.downloadsDir, "filler");
        spawnSync("dd", ["if=/dev/zero", `of=${filler}`, "bs=4096"], {
          stdio: "ignore",
        });
        try {
          await onAFullDisk(app, filler, code);
        } finally {
          // Unmounted before the set-up removes the home.
          execFileSync("umount", [mounted]);
          mounted = "";
        }
      },
    );

  for (const [code, t] of [
    ["fr", fr],
    ["en", en],
  ] as const) {
    scenario(
      `a track whose address answers nothing says so (${code})`,
      fx.current,
      async () => {
        const app = fx.app;
        const browser = app.browser;
        await chooseOnLanding(app, code);
        // Sermon 2's row in the navigator, its play button pressed.
        const label = `starts-with(@aria-label, "${t("button.play")} ")`;
        await pointerClick(
          browser,
          `//li[contains(., "(Tl.2)")]//button[${label}]`,
          "sermon 2's play",
        );
        // Said in the player bar, which keeps the track.
        const told = await eventually(
          () =>
            browser.execute(
              () =>
                document.querySelector('section[aria-label] [role="status"]')
                  ?.textContent ?? "",
            ),
          (s) => s.startsWith(t("failure.track")),
          "the player bar says the track cannot be played",
          25000,
        );
        assert.ok(
          [t("failure.no_connection"), t("failure.bad_answer")].some(
            (why) => told === `${t("failure.track")} ${why}`,
          ),
          `it says why (${told})`,
        );
      },
    );
  }
});
