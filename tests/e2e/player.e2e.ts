// The audio player with real MP3 files: kept copies played through the loopback server with the
// content service gone, the download history as a playlist, the landing page, a 20-minute file
// from disk and streamed, and a track that cannot play while the web view is offline.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe } from "node:test";

import { launchApp, removeHome, type RunningApp } from "./support/app";
import { offlineDriverEnv, offlineUnavailable } from "./support/offline-driver";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import { resourcesDir } from "./support/paths";
import {
  alertText,
  audioFigures,
  keepSermonAudio,
  type KeptTrack,
  makeTone,
  playFromDownloadsMenu,
  recordWithoutFile,
  seekTo,
  type Sermon,
  sermonsWithAudio,
  settingsMediaBase,
  stopPlayer,
  waitForPlayback,
} from "./support/player";
import { eventually, scenario } from "./support/scenario";

const LONG_SECONDS = 1200;
const sermons: Sermon[] = sermonsWithAudio(
  path.join(resourcesDir, "en/vigil9q4x_en.db"),
  5,
);
// Three short tracks, the 20-minute one kept, and the 20-minute one left on the service.
const [first, second, third, longKept, longRemote] = sermons as [
  Sermon,
  Sermon,
  Sermon,
  Sermon,
  Sermon,
];
const kept: KeptTrack[] = [];
const keptAddress = (base: string, track: KeptTrack) =>
  base + track.relativePath.split("/").map(encodeURIComponent).join("/");

/** Moves within the one page, as the application's own links do. */
async function goTo(app: RunningApp, hash: string): Promise<void> {
  await app.browser.execute((h: string) => {
    window.location.hash = h;
  }, hash);
}

/** Seeks ten seconds before the end of the long file; playback lands there and goes on. */
async function expectSeekNearEnd(
  browser: RunningApp["browser"],
  which: string,
): Promise<void> {
  const seek = await seekTo(browser, LONG_SECONDS - 10);
  console.log(`# ${which} seek: ${JSON.stringify(seek)}`);
  assert.ok(
    Math.abs(seek.landed - (LONG_SECONDS - 10)) <= 0.2,
    `landed at ${seek.landed}`,
  );
  assert.ok(
    Math.abs(seek.later - seek.landed - seek.laterMs / 1000) <= 0.3,
    `one second after the seek playback is at ${seek.later}`,
  );
}

// The first start's home: kept files and download history, for the later start without a network.
let home = "";

describe("the audio player with real audio files", () => {
  let app: RunningApp | undefined;
  let content: ContentService | undefined;
  let mediaBase = "";
  const fileUrl = (name: string) => `${content!.url}/files/${name}`;
  // The same files from another host (127.0.0.2), as audio on a media host would come.
  const otherHostUrl = (name: string) => `${content!.storageUrl}/files/${name}`;

  before(async () => {
    assert.equal(sermons.length, 5, "the sample database has five sermons");
    content = await startContentService();
    [440, 550, 660].forEach((hz, i) =>
      makeTone(path.join(content!.filesDir, `short-${i}.mp3`), 3, hz),
    );
    const started = Date.now();
    makeTone(path.join(content.filesDir, "long.mp3"), LONG_SECONDS, 300, 8000);
    console.log(`# 20-minute MP3 made in ${Date.now() - started} ms`);
    app = await launchApp({ env: { TOLMAR_CONTENT_API: content.url } });
    mediaBase = await settingsMediaBase(app);
    // Any screen but the landing page carries the header and its downloads menu.
    await goTo(app, "#/sermons");
  });
  after(async () => {
    await app?.close();
    await content?.stop();
    // The home stays for the start without a network below, which removes it.
    home = app?.home ?? "";
  });

  scenario(
    "the download flow keeps sermon audio under Downloads and in the history",
    () => app,
    async () => {
      assert.match(mediaBase, /^http:\/\/127\.0\.0\.1:\d+\//);
      for (const [i, sermon] of [first, second, third].entries())
        kept.push(
          await keepSermonAudio(app!, sermon, fileUrl(`short-${i}.mp3`)),
        );
      kept.push(await keepSermonAudio(app!, longKept, fileUrl("long.mp3")));
      await recordWithoutFile(app!, longRemote, otherHostUrl("long.mp3"));
      for (const [i, k] of kept.entries())
        assert.ok(
          readFileSync(k.absolutePath).equals(
            readFileSync(
              path.join(
                content!.filesDir,
                i < 3 ? `short-${i}.mp3` : "long.mp3",
              ),
            ),
          ),
          `${k.relativePath} holds the served bytes`,
        );
      assert.match(
        kept[0]!.relativePath,
        /^Aurenttolmar\/Sermons\/en\/en\/[A-Za-z0-9_]+\.mp3$/,
      );
    },
  );

  scenario(
    "a 20-minute file streamed from another host starts and seeks near its end",
    () => app,
    async () => {
      await playFromDownloadsMenu(app!.browser, longRemote.title);
      const playing = await waitForPlayback(app!.browser, (s) =>
        s.startsWith(otherHostUrl("long.mp3")),
      );
      assert.ok(
        Math.abs(playing.duration - LONG_SECONDS) < 2,
        `duration ${playing.duration}`,
      );
      await expectSeekNearEnd(app!.browser, "remote");
      await stopPlayer(app!.browser);
    },
  );

  scenario(
    "a kept 20-minute file starts from disk and seeks near its end",
    () => app,
    async () => {
      await playFromDownloadsMenu(app!.browser, longKept.title);
      const playing = await waitForPlayback(app!.browser, (s) =>
        s.startsWith(mediaBase),
      );
      assert.equal(playing.src, keptAddress(mediaBase, kept[3]!));
      await expectSeekNearEnd(app!.browser, "kept");
      await stopPlayer(app!.browser);
    },
  );

  scenario(
    "with the content service stopped, kept tracks play from disk one after another, on the landing page too",
    () => app,
    async () => {
      await content!.stop();
      content = undefined;
      await playFromDownloadsMenu(app!.browser, first.title);
      const start = await waitForPlayback(
        app!.browser,
        (s) => s.startsWith(mediaBase),
        0.2,
      );
      assert.equal(start.src, keptAddress(mediaBase, kept[0]!));

      await goTo(app!, "#/landing");
      await eventually(
        () =>
          app!.browser.$('header button[aria-label="Download"]').isExisting(),
        (framed) => !framed,
        "the landing page, without the frame",
      );
      const a = await audioFigures(app!.browser);
      await new Promise((r) => setTimeout(r, 600));
      const b = await audioFigures(app!.browser);
      assert.equal(b.src, a.src, "the landing page keeps the same track");
      assert.ok(
        !b.paused && b.currentTime > a.currentTime,
        `${a.currentTime} → ${b.currentTime}`,
      );

      // Each ending starts the next record of the download history.
      for (const next of [kept[1]!, kept[2]!, kept[3]!])
        await waitForPlayback(
          app!.browser,
          (s) => s === keptAddress(mediaBase, next),
          0.2,
          10000,
        );
    },
  );
});

describe(
  "a later start without any network",
  { skip: offlineUnavailable() },
  () => {
    let app: RunningApp | undefined;
    let mediaBase = "";

    before(async () => {
      assert.ok(home, "the first start left its home");
      app = await launchApp({ home, env: offlineDriverEnv() });
      mediaBase = await settingsMediaBase(app);
      await goTo(app, "#/sermons");
    });
    after(async () => {
      await app?.close();
      if (home) removeHome(home);
    });

    scenario(
      "the web view is offline and a kept sermon plays from disk",
      () => app,
      async () => {
        assert.equal(await app!.browser.execute(() => navigator.onLine), false);
        await playFromDownloadsMenu(app!.browser, first.title);
        const playing = await waitForPlayback(app!.browser, (s) =>
          s.startsWith(mediaBase),
        );
        assert.equal(playing.src, keptAddress(mediaBase, kept[0]!));
      },
    );

    scenario(
      "a track that is not kept shows the offline notice and closes the player",
      () => app,
      async () => {
        await playFromDownloadsMenu(app!.browser, longRemote.title);
        await eventually(
          () => alertText(app!.browser),
          (t) =>
            t.includes(
              "You are offline. Please connect to the internet to download.",
            ),
          "the offline notice",
        );
        // currentSrc keeps naming the last source; an emptied element has no src and loads nothing.
        const figures = await eventually(
          () => audioFigures(app!.browser),
          (f) => f.attribute === "" && f.networkState === 0,
          "the player lets go of its source",
        );
        assert.ok(figures.paused);
        assert.equal(
          await app!.browser
            .$("section button[aria-label='Stop']")
            .isExisting(),
          false,
          "no player bar",
        );
        await app!.browser.$('[role="dialog"]').$("button=Close").click();
        await eventually(
          () => alertText(app!.browser),
          (t) => t === "",
          "the notice closes",
        );
      },
    );
  },
);
