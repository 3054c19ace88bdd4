// The player remembers and obeys, in the real application on a 1024 × 700 screen: a 20-minute
// track played to 10:00 and the program killed with SIGKILL resumes there at the next start, the
// speed chosen is kept, the −30/−10/+10/+30 s buttons and Ctrl+Up/Down move the track, the sleep
// timer fades and pauses, a track heard to its end is kept as heard, and a closed window keeps the
// place it was closed at. Every press is the real pointer (WebDriver pointer actions) or the real
// keyboard; the window is closed as a window manager's close button closes it. The sleep timer's
// minutes are shortened through the developer setting TOLMAR_SLEEP_MINUTE_MS, so "15 minutes"
// passes in a few seconds through the product's own timer, fade and pause.
// Over 300 lines: its scenarios run in order on one home and one track, each starting from what
// the one before left (the place, the speed, a paused player), so they stay together.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import path from "node:path";
import { after, before, describe } from "node:test";

import { launchApp, removeHome, type RunningApp } from "./support/app";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import { resourcesDir } from "./support/paths";
import {
  audioFigures,
  keepSermonAudio,
  makeTone,
  seekTo,
  type Sermon,
  sermonsWithAudio,
  waitForPlayback,
} from "./support/player";
import { placementOf } from "./support/pointer";
import {
  bar,
  barName,
  choose,
  playFromMenu,
  press,
} from "./support/player-bar";
import { killProgramOf, programsOf } from "./support/processes";
import { closeWindowLikeAUser } from "./support/window-close";
import { waitForElement } from "./support/page-texts";
import { eventually, scenario } from "./support/scenario";

const LONG_SECONDS = 1200;
const SCREEN = { width: 1024, height: 700 };
// "15 minutes" lasts 15 × 400 ms = 6 s, the last 4 of them fading.
const SLEEP_MINUTE_MS = 400;
const database = path.join(resourcesDir, "en/vigil9q4x_en.db");
const [long, short] = sermonsWithAudio(database, 2) as [Sermon, Sermon];
const numberOf = (sermon: Sermon) =>
  Number(
    execFileSync("sqlite3", [
      database,
      `SELECT number FROM sermons WHERE id = ${sermon.id}`,
    ]).toString(),
  );

describe("the player keeps its place and its speed, steps and sleeps", () => {
  let app: RunningApp | undefined;
  let content: ContentService | undefined;
  let home = "";
  const launch = async () => {
    app = await launchApp({
      screen: SCREEN,
      home: home || undefined,
      env: {
        TOLMAR_CONTENT_API: content!.url,
        TOLMAR_SLEEP_MINUTE_MS: String(SLEEP_MINUTE_MS),
      },
    });
    home = app.home;
    await app.browser.execute(() => {
      window.location.hash = "#/sermons";
    });
  };

  before(async () => {
    content = await startContentService();
    makeTone(path.join(content.filesDir, "long.mp3"), LONG_SECONDS, 300, 8000);
    makeTone(path.join(content.filesDir, "short.mp3"), 3, 440);
    await launch();
    await keepSermonAudio(app!, long, `${content.url}/files/long.mp3`);
    await keepSermonAudio(app!, short, `${content.url}/files/short.mp3`);
  });
  after(async () => {
    await app?.close();
    await content?.stop();
    if (home) removeHome(home);
  });

  scenario(
    "a 20-minute track at 10:00 and 1.5×, killed with SIGKILL, resumes within 5 s of where it was, at 1.5×",
    () => app,
    async () => {
      await playFromMenu(app!.browser, long.title);
      await waitForPlayback(app!.browser, () => true);
      await choose(app!.browser, "Playback speed", "1.5×");
      assert.equal(
        await barName(app!.browser, "Playback speed"),
        "Playback speed: 1.5×",
      );
      const seek = await seekTo(app!.browser, 600);
      assert.ok(Math.abs(seek.landed - 600) <= 0.5, `landed at ${seek.landed}`);
      // Past the seek, the place is written by the ticks alone.
      await new Promise((r) => setTimeout(r, 5000));
      const before = await audioFigures(app!.browser);
      assert.ok(
        !before.paused && before.currentTime > 603,
        `${before.currentTime}`,
      );
      assert.ok(
        Math.abs(
          (await app!.browser.execute(
            () => document.querySelector("audio")!.playbackRate,
          )) - 1.5,
        ) < 1e-9,
      );
      killProgramOf(home);
      await app!.close();
      app = undefined;

      await launch();
      await playFromMenu(app!.browser, long.title);
      const resumed = await waitForPlayback(app!.browser, () => true);
      console.log(
        `# killed at ${before.currentTime.toFixed(2)} s, resumed at ${resumed.currentTime.toFixed(2)} s`,
      );
      assert.ok(
        resumed.currentTime >= before.currentTime - 5 &&
          resumed.currentTime <= before.currentTime + 3,
        `killed at ${before.currentTime}, resumed at ${resumed.currentTime}`,
      );
      assert.ok(Math.abs(resumed.currentTime - 600) <= 12);
      assert.equal(
        await barName(app!.browser, "Playback speed"),
        "Playback speed: 1.5×",
      );
      const rate = await app!.browser.execute(() => {
        const a = document.querySelector("audio")!;
        return [a.playbackRate, a.preservesPitch];
      });
      assert.deepEqual(rate, [1.5, true]);
      // WebKit has the property itself (not one the page made up), so the pitch is really kept.
      assert.ok(
        await app!.browser.execute(
          () => "preservesPitch" in HTMLMediaElement.prototype,
        ),
      );
      // And the track goes half as fast again as the clock.
      const a = await audioFigures(app!.browser);
      const started = Date.now();
      await new Promise((r) => setTimeout(r, 3000));
      const b = await audioFigures(app!.browser);
      const ratio =
        (b.currentTime - a.currentTime) / ((Date.now() - started) / 1000);
      console.log(`# played ${ratio.toFixed(2)} s a second`);
      assert.ok(ratio > 1.25 && ratio < 1.75, `${ratio} s a second`);
    },
  );

  scenario(
    "the step buttons and Ctrl+Up/Down move the paused track by their seconds; every control of the bar shows on top",
    () => app,
    async () => {
      const browser = app!.browser;
      await press(browser, "Pause");
      await eventually(
        () => audioFigures(browser),
        (f) => f.paused,
        "paused",
      );
      for (const name of [
        "Previous",
        "Back 30 seconds",
        "Back 10 seconds",
        "Play",
        "Forward 10 seconds",
        "Forward 30 seconds",
        "Next",
        "Playback speed: 1.5×",
        "Sleep timer: Off",
        "Mute",
      ]) {
        const at = await placementOf(
          browser,
          await waitForElement(browser, `${bar} [aria-label="${name}"]`, name),
        );
        assert.ok(
          at.onTop && at.left >= 0 && at.right <= SCREEN.width,
          `${name}: ${JSON.stringify(at)}`,
        );
      }
      const steps: [string, number][] = [
        ["Back 30 seconds", -30],
        ["Forward 10 seconds", 10],
        ["Back 10 seconds", -10],
        ["Forward 30 seconds", 30],
      ];
      for (const [name, seconds] of steps) {
        const from = (await audioFigures(browser)).currentTime;
        await press(browser, name);
        await eventually(
          () => audioFigures(browser),
          (f) => Math.abs(f.currentTime - (from + seconds)) < 0.3,
          `${name} from ${from}`,
        );
      }
      // The keys, with the focus on the page rather than on a control.
      await browser.execute(() =>
        (document.activeElement as HTMLElement)?.blur(),
      );
      for (const [key, seconds] of [
        ["ArrowUp", 30],
        ["ArrowDown", -30],
      ] as const) {
        const from = (await audioFigures(browser)).currentTime;
        await browser.keys(["Control", key]);
        await eventually(
          () => audioFigures(browser),
          (f) => Math.abs(f.currentTime - (from + seconds)) < 0.3,
          `Ctrl+${key} from ${from}`,
        );
      }
    },
  );

  scenario(
    "the sleep timer fades the volume out and pauses playback, then gives the volume back",
    () => app,
    async () => {
      const browser = app!.browser;
      await press(browser, "Play");
      await waitForPlayback(browser, () => true);
      const chosen = Date.now();
      await choose(browser, "Sleep timer", "15 minutes");
      // The button counts the minutes left (of 400 ms here), in its name and on its face.
      const counted = async () => {
        const [name, shown] = await browser.execute((selector: string) => {
          const button = document.querySelector(selector);
          return [
            button?.getAttribute("aria-label") ?? "",
            button?.textContent ?? "",
          ];
        }, `${bar} button[aria-label^="Sleep timer"]`);
        const left = /^Sleep timer: 15 minutes, (\d+) min left$/.exec(name);
        return left && left[1] === shown ? Number(left[1]) : undefined;
      };
      const first = await eventually(
        counted,
        (n) => n !== undefined,
        "the minutes left",
      );
      assert.ok(first! >= 13 && first! <= 15, `${first} minutes left at first`);
      await eventually(
        counted,
        (n) => n !== undefined && n < first!,
        "a minute less",
      );
      // Watched every 200 ms: the volume falls while it still plays, then playback pauses.
      let lowest = 1;
      const paused = await eventually(
        async () => {
          const state = await browser.execute(() => {
            const a = document.querySelector("audio")!;
            return { volume: a.volume, paused: a.paused };
          });
          if (!state.paused) lowest = Math.min(lowest, state.volume);
          await new Promise((r) => setTimeout(r, 200));
          return state;
        },
        (state) => state.paused,
        "the sleep timer's pause",
        15 * SLEEP_MINUTE_MS + 8000,
      );
      const took = Date.now() - chosen;
      console.log(
        `# paused ${took} ms after the choice; lowest volume heard ${lowest}`,
      );
      assert.ok(lowest < 0.7, `the volume fell to ${lowest} before the pause`);
      assert.ok(took >= 15 * SLEEP_MINUTE_MS - 1500, `paused after ${took} ms`);
      assert.ok(paused.paused);
      const after = await browser.execute(
        () => document.querySelector("audio")!.volume,
      );
      assert.equal(after, 1);
      assert.equal(await barName(browser, "Sleep timer"), "Sleep timer: Off");
      assert.equal(
        await browser.$(`${bar} button[aria-label="Play"]`).isExisting(),
        true,
      );
    },
  );

  scenario(
    "another track at 1.5× plays at that speed to its end and is kept as heard, under its sermon's number and id",
    () => app,
    async () => {
      const browser = app!.browser;
      await playFromMenu(browser, short.title);
      await waitForPlayback(browser, (src) => src.includes("/Sermons/"), 0.2);
      assert.equal(
        await browser.execute(
          () => document.querySelector("audio")!.playbackRate,
        ),
        1.5,
      );
      const track = `en-en/sermon/${numberOf(short)}/${short.id}`;
      const place = await eventually(
        () =>
          app!.invoke<{ heard: boolean; position: number } | null>(
            "plugin:user|listening_get",
            { track },
          ),
        (row) => row?.heard === true,
        `${track} heard`,
        20000,
      );
      assert.ok(
        Math.abs(place!.position - 3) < 0.5,
        `kept at ${place!.position}`,
      );
      // A source loaded at another speed once took the page's process down (see applySpeed).
      assert.ok(!app!.output().includes("The page's process crashed"));
    },
  );

  scenario(
    "closing the window writes down where the track was, between two of the saves made while it plays",
    () => app,
    async () => {
      const browser = app!.browser;
      const track = `en-en/sermon/${numberOf(long)}/${long.id}`;
      const saved = () =>
        app!.invoke<{ position: number; updated: number } | null>(
          "plugin:user|listening_get",
          { track },
        );
      await playFromMenu(browser, long.title);
      await waitForPlayback(browser, (src) => src.includes("/Sermons/"));
      // Just after a save made while it plays, the next one is 4 s of the track away.
      const before = (await saved())?.updated;
      await eventually(
        saved,
        (row) => row?.updated !== before,
        "a save while it plays",
      );
      await new Promise((r) => setTimeout(r, 1000));
      const at = (await audioFigures(browser)).currentTime;
      assert.equal(
        closeWindowLikeAUser(app!.display.name, "Zevozad Tolmar"),
        1,
      );
      await eventually(
        async () => programsOf(home).length,
        (running) => running === 0,
        "the program ends",
      );
      await app!.close();
      app = undefined;

      await launch();
      const row = await saved();
      console.log(
        `# closed at ${at.toFixed(2)} s, kept ${row?.position.toFixed(2)} s`,
      );
      assert.ok(
        row !== null && row.position >= at - 0.3 && row.position <= at + 1,
        `closed at ${at}, kept ${row?.position}`,
      );
    },
  );
});
