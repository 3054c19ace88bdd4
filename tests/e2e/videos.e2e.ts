// The video gallery as a French user meets it, in the real application: each card's player is a
// frame of the video service (here a stand-in on 127.0.0.1) driven by messages, paused when
// ready, unable to call the bridge; and with the network cut the screen still lists and pages.
// Over 300 lines: its scenarios share the applications and the content service set up once.
import assert from "node:assert/strict";
import { after, before, describe } from "node:test";

import {
  launchApp,
  removeHome,
  type Browser,
  type RunningApp,
} from "./support/app";
import { withAppAndContent } from "./support/app-with-content";
import {
  clickPageButton,
  expectCaptions,
  expectFrenchPage,
  openInFrench,
} from "./support/gallery";
import { offlineDriverEnv, offlineUnavailable } from "./support/offline-driver";
import {
  clickWhenShown,
  expectTexts,
  text,
  waitForElement,
} from "./support/page-texts";
import { eventually, scenario } from "./support/scenario";
import {
  startStandInPlayer,
  type StandInPlayer,
} from "./support/stand-in-player";

const fr = (key: string) => text("fr", key);

// The French sample videos 27 to 16, newest first; 24 and 17 are inactive, 18 has no title.
const PAGE_1 = [
  "Inauguration",
  "École du dimanche",
  "Baptêmes de Pâques",
  "Ancienne liste",
  "La maison aux douze portes",
  "Annonce de la convention",
  "Chorale",
  "Les veilles de la nuit",
  "Prédications de 1985",
  "",
  "Vidéo retirée",
  "Témoignage d'une guérison",
];
const archive = (n: number) => `Enregistrement d'archive n° ${n}`;
// Then the two oldest of the first sample and the archive recordings 13 to 4 (8 without title).
const PAGE_2 = [
  "Cantiques de la convention",
  "La lumière qui ne s'éteint pas",
  ...[13, 12, 11, 10, 9].map(archive),
  "",
  ...[7, 6, 5, 4].map(archive),
];
const PAGE_3 = [3, 2, 1].map(archive);
// No "See more": "Chorale." has 8 characters, 19 has no description.
const WITHOUT_SEE_MORE = ["Chorale", "Prédications de 1985"];

/** The frame address of each card, by title ("" for a card without a player). */
function frames(browser: Browser): Promise<Record<string, string>> {
  return browser.execute(() =>
    Object.fromEntries(
      Array.from(document.querySelectorAll("main article")).map((a) => [
        a.querySelector("h2")?.textContent ?? "",
        a.querySelector("iframe")?.getAttribute("src") ?? "",
      ]),
    ),
  );
}

async function openVideosInFrench(browser: Browser) {
  await openInFrench(browser, "/videos");
  const shown = await expectCaptions(
    browser,
    fr("button.see_more"),
    PAGE_1,
    "page 1 of the videos",
  );
  assert.deepEqual(
    shown.filter((c) => !c.seeMore).map((c) => c.caption),
    WITHOUT_SEE_MORE,
  );
}

describe("the video gallery, as a user in French", () => {
  let player: StandInPlayer;
  const fx = withAppAndContent({
    prepare: async () => {
      player = await startStandInPlayer();
    },
    launch: () => ({ env: { TOLMAR_VIDEO_EMBED: player.embedBase } }),
  });
  after(async () => {
    await player?.close();
  });

  scenario(
    "each card's player frame gets the video id of a watch address, one with further parameters, and a playlist; a short address gets none",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await openVideosInFrench(browser);
      const base = player.embedBase;
      const found = await frames(browser);
      assert.equal(
        found["Témoignage d'une guérison"],
        `${base}nW5eTlx9cC2?enablejsapi=1&autoplay=0`,
      );
      // "…?v=mJ3kW8pN2g7&t=42s": the id stops at "&".
      assert.equal(
        found["Les veilles de la nuit"],
        `${base}mJ3kW8pN2g7?enablejsapi=1&autoplay=0`,
      );
      assert.equal(
        found["Prédications de 1985"],
        `${base}videoseries?list=PLtolmarTl0rA9sX6f105aurent0005x&enablejsapi=1&autoplay=0`,
      );
      // "https://youtu.be/…" carries neither "?v=" nor "?list=".
      assert.equal(found["Annonce de la convention"], "");
    },
  );

  scenario(
    "no card plays by itself: every player is paused when it reports ready, and a call to the bridge from its frame is refused",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const titles = [
        "Les veilles de la nuit",
        "Prédications de 1985",
        "Inauguration",
      ];
      for (const title of titles) {
        const frame = await waitForElement(
          browser,
          `//main//article[h2[.="${title}"]]//iframe`,
          `the player of ${title}`,
          { state: "present" },
        );
        await browser.switchToFrame(frame);
        try {
          const seen = await eventually(
            () =>
              browser.execute(() => ({
                address: document.getElementById("address")?.textContent ?? "",
                commands:
                  document.getElementById("commands")?.textContent ?? "",
                bridge: document.getElementById("bridge")?.textContent ?? "",
              })),
            (s) => s.commands !== "" && s.bridge.startsWith("{"),
            `the player of "${title}"`,
          );
          assert.match(seen.address, /autoplay=0/);
          assert.equal(
            seen.commands,
            "pauseVideo",
            "paused once, and nothing else",
          );
          const bridge = JSON.parse(seen.bridge) as Record<string, string>;
          // The token lives in the top frame only, and the host answers no other sender, through
          // either transport: the byte transport is closed to the frame's origin (the engine
          // stops the request, or the host answers 403).
          assert.match(bridge.ipcScheme!, /^(failed: TypeError|status 403)$/);
          assert.deepEqual(bridge, {
            token: "blocked",
            noToken: "refused: bridge call refused: unknown sender",
            guessedToken: "refused: bridge call refused: unknown sender",
            ipcScheme: bridge.ipcScheme,
          });
        } finally {
          await browser.switchToParentFrame();
        }
      }
    },
  );

  scenario(
    "pages 2 and 3 come from the bars; See more shows the description",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await clickWhenShown(
        browser,
        `//main//article[h2[.="Témoignage d'une guérison"]]//button[.="${fr("button.see_more")}"]`,
        "See more of video 3",
      );
      const dialog = await waitForElement(
        browser,
        '[role="dialog"]',
        "the video's dialog",
      );
      assert.equal(
        await dialog.$("h2").getText(),
        "Une sœur raconte comment elle a été guérie après la veillée de prière.",
      );
      await browser.keys("Escape");
      await waitForElement(browser, '[role="dialog"]', "the dialog", {
        state: "gone",
      });
      await clickPageButton(browser, fr("table.next"), 1);
      await expectFrenchPage(browser, PAGE_2, 2, 3, "page 2 of the videos");
      await clickPageButton(browser, fr("table.next"));
      await expectFrenchPage(browser, PAGE_3, 3, 3, "page 3 of the videos");
    },
  );
});

describe(
  "the video gallery with the network cut",
  { skip: offlineUnavailable() },
  () => {
    let app: RunningApp | undefined;

    before(async () => {
      // The installed French database is all the screen needs; the players cannot load.
      app = await launchApp({ env: offlineDriverEnv() });
    });
    after(async () => {
      await app?.close();
      if (app) removeHome(app.home);
    });

    scenario(
      "lists the cards with empty player boxes and says they need the network; paging and See more still work and no error screen appears",
      () => app,
      async () => {
        const browser = app!.browser;
        assert.equal(await browser.execute(() => navigator.onLine), false);
        await openVideosInFrench(browser);
        // The boxes stay empty, and the page says why.
        await expectTexts(
          browser,
          [fr("home.videos_need_network")],
          "the notice that the players need the network",
        );
        const found = await frames(browser);
        assert.match(
          found["Inauguration"]!,
          /^https:\/\/www\.youtube\.com\/embed\/sD8fG1hJ0p5\?/,
        );
        // Each box keeps its 400 px and shows nothing.
        const frame = await browser.$(
          '//main//article[h2[.="Inauguration"]]//iframe',
        );
        // Read in whole pixels: the driver's size can truncate a fractional box.
        const height = await browser.execute(
          (f: HTMLElement) => Math.round(f.getBoundingClientRect().height),
          frame as unknown as HTMLElement,
        );
        assert.equal(height, 400);
        await browser.switchToFrame(frame);
        const inside = await browser
          .execute(() => document.body?.innerText ?? "")
          .finally(() => browser.switchToParentFrame());
        assert.equal(inside.trim(), "");

        await clickPageButton(browser, fr("table.next"));
        await expectCaptions(
          browser,
          fr("button.see_more"),
          PAGE_2,
          "page 2 offline",
        );
        await clickWhenShown(
          browser,
          `//main//article[h2[.="Cantiques de la convention"]]//button[.="${fr("button.see_more")}"]`,
          "See more of video 2",
        );
        const dialog = await waitForElement(
          browser,
          '[role="dialog"]',
          "the video's dialog",
        );
        await dialog.$(`button=${fr("button.close")}`).click();
        await waitForElement(browser, '[role="dialog"]', "the dialog", {
          state: "gone",
        });
        // Still the gallery, some seconds on: no error screen took its place.
        await new Promise((r) => setTimeout(r, 2000));
        await expectCaptions(
          browser,
          fr("button.see_more"),
          PAGE_2,
          "page 2 still shown",
        );
      },
    );

    scenario(
      "a fresh install's downloads menu says nothing is downloaded yet, in place of a lone search box",
      () => app,
      async () => {
        const browser = app!.browser;
        await clickWhenShown(
          browser,
          `header button[aria-label="${fr("button.download")}"]`,
          "the downloads menu's button",
        );
        const menu = `[role="dialog"][aria-label="${fr("button.download")}"]`;
        const shown = await eventually(
          () =>
            browser.execute(
              (selector) => document.querySelector(selector)?.textContent ?? "",
              menu,
            ),
          (t) => t !== "",
          "the downloads menu",
        );
        assert.equal(shown, fr("download.none_yet"));
        assert.equal(
          await browser.$(`${menu} input[type="search"]`).isExisting(),
          false,
        );
        await browser.keys(["Escape"]);
      },
    );
  },
);
