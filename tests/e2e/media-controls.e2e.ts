// The desktop's media controls in the real application on a session bus of its own: a hymn
// started with the pointer, then `gdbus` (as a media panel or media key would) reads what plays,
// pauses it, skips to the next hymn, seeks in it and stops the player; the page follows each.
// Without a session bus the program starts as ever and says why there are no media controls.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { after, before, describe } from "node:test";

import { launchApp, removeHome, type RunningApp } from "./support/app";

import { startSessionBus, type SessionBus } from "./support/accessibility-bus";
import {
  startAppWithContent,
  type StartedAppWithContent,
} from "./support/app-with-content";
import {
  mediaPlayer,
  playerBusName,
  PLAYER,
  ROOT,
  type MediaPlayer,
} from "./support/media-controls";
import { expectHash, text, waitForElement } from "./support/page-texts";
import { audioFigures, makeTone, waitForPlayback } from "./support/player";
import { enterInEnglish, pressWhenShown } from "./support/pointer";
import { eventually, scenario } from "./support/scenario";
import { startXvfb, type Display } from "./support/xvfb";

const en = (key: string) => text("en", key);
const FIRST = "Venez de l'est et de l'ouest";
const SECOND = "Sous la grande tente";
const hymnFile = (n: number) => `audio/hymns/convention-0${n}.mp3`;

describe("the desktop's media controls", () => {
  let display: Display | undefined;
  let bus: SessionBus | undefined;
  let run: StartedAppWithContent | undefined;
  let desktop: MediaPlayer;

  before(async () => {
    display = await startXvfb(1920, 1080);
    bus = await startSessionBus(display.name);
    run = await startAppWithContent({
      launch: { display, sessionBus: bus.address },
      prepare(content) {
        mkdirSync(path.join(content.filesDir, "audio/hymns"), {
          recursive: true,
        });
        // Long enough that neither ends by itself during the scenario.
        makeTone(path.join(content.filesDir, hymnFile(1)), 300, 440, 8000);
        makeTone(path.join(content.filesDir, hymnFile(2)), 300, 660, 8000);
      },
      ready(app, content) {
        execFileSync("sqlite3", [
          path.join(app.dataDir, "common/common.db"),
          `UPDATE sings SET audio = replace(audio, 'https://media.prophettolmar.org/', '${content.url}/files/')`,
        ]);
      },
    });
    desktop = mediaPlayer(bus.address, await playerBusName(bus.address));
  });
  after(async () => {
    await run?.stop();
    await bus?.stop();
    await display?.stop();
  });

  const browser = () => run!.app.browser;
  const barShows = (title: string, playLabel: string) =>
    eventually(
      () =>
        browser().execute(
          (t: string, label: string) => {
            const bar = document.querySelector(`section[aria-label="${t}"]`);
            return Boolean(
              bar &&
              !bar.hidden &&
              bar.querySelector(`button[aria-label="${label}"]`),
            );
          },
          title,
          playLabel,
        ),
      (shown) => shown,
      `the player bar showing ${title} with its ${playLabel} button`,
    );
  const status = (expected: string) =>
    eventually(
      () => desktop.property("PlaybackStatus"),
      (s) => s === `(<'${expected}'>,)`,
      `the desktop reading ${expected}`,
    );

  scenario(
    "a hymn started with the pointer is paused, skipped, sought and stopped from the desktop",
    () => run?.app,
    async () => {
      assert.equal(
        await desktop.property("Identity", ROOT),
        "(<'Zevozad Tolmar'>,)",
      );
      assert.equal(
        await desktop.property("DesktopEntry", ROOT),
        "(<'com.prophettolmar.org'>,)",
      );
      assert.equal(await desktop.property("CanQuit", ROOT), "(<false>,)");
      // Raise brings the window up and answers; the program goes on.
      assert.equal(await desktop.call(`${ROOT}.Raise`), "()");
      assert.equal(await desktop.property("PlaybackStatus"), "(<'Stopped'>,)");
      assert.equal(await desktop.property("Metadata"), "(<@a{sv} {}>,)");

      await enterInEnglish(browser());
      await pressWhenShown(
        browser(),
        `//header//a[.="${en("home.hymns")}"]`,
        "the hymns link",
      );
      await expectHash(browser(), "#/hymns", "the hymns screen");
      await pressWhenShown(
        browser(),
        'main button[aria-haspopup="listbox"]',
        "the album chooser",
      );
      await pressWhenShown(
        browser(),
        '//div[@role="listbox"]/button[.="Chants de la convention"]',
        "the album in the chooser",
      );
      await pressWhenShown(
        browser(),
        `button[aria-label="${en("button.play")} ${FIRST}"]`,
        "the play icon of the first hymn",
      );
      await waitForPlayback(browser(), (s) => s.endsWith(hymnFile(1)), 0);
      await status("Playing");
      const metadata = await desktop.property("Metadata");
      assert.ok(metadata.includes(`'xesam:title': <"${FIRST}">`), metadata);
      assert.match(
        metadata,
        /'mpris:trackid': <objectpath '\/org\/zevozad_tolmar\/track\/\d+'>/,
      );

      await desktop.call(`${PLAYER}.PlayPause`);
      await eventually(
        () => audioFigures(browser()),
        (f) => f.paused,
        "the element paused",
      );
      await barShows(FIRST, en("button.play"));
      await status("Paused");

      await desktop.call(`${PLAYER}.Next`);
      await waitForPlayback(browser(), (s) => s.endsWith(hymnFile(2)), 0);
      await barShows(SECOND, en("button.pause"));
      await eventually(
        () => desktop.property("Metadata"),
        (m) => m.includes(`'xesam:title': <'${SECOND}'>`),
        "the desktop reading the next hymn's title",
      );
      await status("Playing");

      // Thirty seconds on, the page there and the desktop reading it.
      const before = (await audioFigures(browser())).currentTime;
      await desktop.call(`${PLAYER}.Seek`, "30000000");
      const sought = await eventually(
        () => audioFigures(browser()),
        (f) => f.currentTime >= before + 30,
        "the element thirty seconds on",
      );
      assert.ok(sought.currentTime < before + 35, `at ${sought.currentTime} s`);
      const position = await eventually(
        async () =>
          Number(
            (await desktop.property("Position")).match(/int64 (\d+)/)?.[1],
          ),
        (us) => us >= (before + 30) * 1e6,
        "the desktop's position thirty seconds on",
      );
      assert.ok(position < (before + 40) * 1e6, `position ${position}`);

      await desktop.call(`${PLAYER}.Stop`);
      await eventually(
        () => browser().$(`section[aria-label="${SECOND}"]`).isExisting(),
        (shown) => !shown,
        "the player bar goes away",
      );
      await status("Stopped");
      assert.equal(await desktop.property("Metadata"), "(<@a{sv} {}>,)");
    },
  );
});

describe("without a session bus", () => {
  let app: RunningApp | undefined;
  after(async () => {
    await app?.close();
    if (app) removeHome(app.home);
  });

  scenario(
    "the program says once that the media controls are not published and starts as ever",
    () => app,
    async () => {
      app = await launchApp();
      await waitForElement(
        app.browser,
        'button[aria-label="English"]',
        "the English flag",
      );
      const said = app
        .output()
        .split("\n")
        .filter((line) => line.includes("Media controls not published"));
      assert.deepEqual(said, [
        "⚠️ Media controls not published: no session bus is known (DBUS_SESSION_BUS_ADDRESS is not set)",
      ]);
    },
  );
});
