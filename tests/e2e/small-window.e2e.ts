// A 1024×700 screen (a 921×630 window) used with a real pointer: nothing under the header or the
// player bar, every row control of the language menu and the notification list pressable clear of
// the list's scrollbar, and the photo viewer's wheel leaving the page behind it alone.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { describe } from "node:test";

import { withAppAndContent } from "./support/app-with-content";
import type { Browser } from "./support/app";
import {
  expectHash,
  text,
  waitForElement,
  type Element,
} from "./support/page-texts";
import { makeTone } from "./support/player";
import { placementOf, playerBarTop, pressWhenShown } from "./support/pointer";
import { rewriteMediaAddresses } from "./support/reader";
import { eventually, scenario } from "./support/scenario";

const fr = (key: string) => text("fr", key);
const NAVIGATOR = `nav[aria-label="${fr("home.sermon")}"]`;
const NAVIGATOR_PATH = `//nav[@aria-label="${fr("home.sermon")}"]`;
const BAR = "section.fixed.bottom-0";

async function goTo(browser: Browser, hash: string): Promise<void> {
  await browser.execute((h: string) => {
    window.location.hash = h;
  }, hash);
  await expectHash(browser, hash, `the route ${hash}`);
}

async function scrollToEnd(browser: Browser): Promise<void> {
  await browser.execute(() =>
    window.scrollTo(0, document.scrollingElement!.scrollHeight),
  );
  await new Promise((r) => setTimeout(r, 300));
}

/** The element is on top at its middle and ends above the player bar. */
async function expectClearOfBar(
  browser: Browser,
  element: Element,
  what: string,
): Promise<void> {
  const barTop = await playerBarTop(browser);
  const placed = await placementOf(browser, element);
  assert.ok(
    placed.onTop && placed.bottom <= barTop + 0.5,
    `${what} ends at ${placed.bottom} (on top: ${placed.onTop}), the player bar begins at ${barTop}`,
  );
}

// Enough French notifications for their list to scroll.
const frenchMessages = Array.from({ length: 30 }, (_, i) => ({
  id: 100 + i,
  content: `<p>Annonce numéro ${i + 1} pour les lecteurs.</p>`,
  url: null,
  web_translation: "fr",
  langue: "fr-fr",
  updated_at: new Date(Date.UTC(2026, 4, 1 + i)).toISOString(),
}));

/** The last button of a row: its download or delete icon, at the row's right-hand end. */
const lastButton = (row: string) => `(${row}//button)[last()]`;

describe("a 1024×700 screen with a real pointer, in French", () => {
  const fx = withAppAndContent({
    opener: true,
    content: { messages: frenchMessages },
    launch: { screen: { width: 1024, height: 700 } },
    prepare(content) {
      for (const n of ["01", "12"]) {
        const file = path.join(content.filesDir, `audio/fr/tl-${n}.mp3`);
        mkdirSync(path.dirname(file), { recursive: true });
        makeTone(file, 60, 440);
      }
    },
    ready(app, content) {
      rewriteMediaAddresses(
        path.join(app.dataDir, "fr/vigil9q4x_fr.db"),
        `${content.url}/files/`,
      );
    },
  });

  scenario(
    "the header keeps clear of the reader band and the hymn filter; the table shows no first or last page button",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await pressWhenShown(
        browser,
        'button[aria-label="Français"]',
        "the French flag",
      );
      await expectHash(browser, "#/sermons", "the French flag opens #/sermons");
      const title = await waitForElement(
        browser,
        '[data-testid="reader-band"] h1',
        "the band's title",
      );
      const header = await browser.$("header").getSize("height");
      assert.ok(header <= 72, `the header is one line high (${header} px)`);
      assert.ok(
        (await placementOf(browser, title)).onTop,
        "the band's title is not under the header",
      );
      // The sermon's picture, drawn 320 px wide, is never enlarged to the page's width.
      const picture = await eventually(
        () =>
          browser.execute(() => {
            const img =
              document.querySelector<HTMLImageElement>("main section img");
            return img?.complete && img.naturalWidth > 0
              ? {
                  shown: img.getBoundingClientRect().width,
                  natural: img.naturalWidth,
                }
              : undefined;
          }),
        (p) => p !== undefined,
        "the sermon's picture",
      );
      assert.ok(
        picture!.shown <= picture!.natural,
        `the picture is ${picture!.shown} px wide, drawn ${picture!.natural}`,
      );
      await pressWhenShown(
        browser,
        '[data-testid="reader-band"] input',
        "the band's search field",
      );
      assert.equal(
        await browser.execute(
          () =>
            document.activeElement?.closest('[data-testid="reader-band"]') !==
            null,
        ),
        true,
        "a press on the band's search field reaches it",
      );

      await goTo(browser, "#/hymns");
      const filter = await waitForElement(
        browser,
        `input[placeholder="${fr("table.filter_by_title")}"]`,
        "the hymn filter",
      );
      await pressWhenShown(
        browser,
        `input[placeholder="${fr("table.filter_by_title")}"]`,
        "the hymn filter",
      );
      await filter.addValue("a");
      assert.equal(
        await filter.getValue(),
        "a",
        "a press on the hymn filter reaches it",
      );
      await filter.clearValue();
      // Each action keeps its place whether or not the row has a recording.
      const lyricsLefts = await eventually(
        () =>
          browser.execute(
            (label: string) =>
              [
                ...document.querySelectorAll(
                  `tbody button[aria-label^="${label} "]`,
                ),
              ].map((b) => Math.round(b.getBoundingClientRect().left)),
            fr("button.see_more"),
          ),
        (lefts) => lefts.length >= 5,
        "the hymns' lyrics buttons",
      );
      assert.equal(
        new Set(lyricsLefts).size,
        1,
        `the lyrics buttons at ${lyricsLefts.join(", ")}`,
      );
      const firstPage = await browser.$("button:has(> span.sr-only)");
      assert.ok(await firstPage.isExisting(), "the table's page buttons");
      const shown = await browser.execute(() =>
        [...document.querySelectorAll("button > span.sr-only")]
          .filter((s) => (s.parentElement as HTMLElement).offsetParent !== null)
          .map((s) => s.textContent),
      );
      assert.ok(
        !shown.includes("1ère page") && !shown.includes("Dernière page"),
        `shown: ${shown.join(", ")}`,
      );
    },
  );

  scenario(
    "with a track loaded, the navigator, the ends of the reader and the hymn table, and the landing page's footer stay clear of the player bar",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await goTo(browser, "#/sermons");
      const play = (title: string) =>
        `${NAVIGATOR_PATH}//button[@aria-label="${fr("button.play")} ${title}"]`;
      await pressWhenShown(
        browser,
        play("Lumière : La lumière qui ne s'éteint pas"),
        "sermon 1's play button",
      );
      await waitForElement(browser, BAR, "the player bar");
      await eventually(
        () => playerBarTop(browser),
        (top) => top < 630,
        "the player bar shown",
      );

      const navigator = await browser.$(NAVIGATOR);
      const { bottom } = await placementOf(browser, navigator);
      const barTop = await playerBarTop(browser);
      assert.ok(
        bottom <= barTop + 0.5,
        `the navigator ends at ${bottom}, the bar begins at ${barTop}`,
      );
      // The last recording of the list, pressed where it is shown.
      // Rows far down the list are laid out only once scrolled to.
      const last = await waitForElement(
        browser,
        play("Maison : La maison aux douze portes"),
        "sermon 12's play button",
        {
          state: "present",
        },
      );
      await browser.execute(
        (e: HTMLElement) => e.scrollIntoView({ block: "end" }),
        last as unknown as HTMLElement,
      );
      await waitForElement(
        browser,
        play("Maison : La maison aux douze portes"),
        "sermon 12's play button shown",
      );
      await expectClearOfBar(browser, last, "sermon 12's play button");
      await pressWhenShown(
        browser,
        play("Maison : La maison aux douze portes"),
        "sermon 12's play button",
      );
      await eventually(
        () => browser.$(BAR).getAttribute("aria-label"),
        (label) => /Maison/.test(label ?? ""),
        "the bar playing sermon 12",
      );

      await scrollToEnd(browser);
      // The sermon ends with its "similar sermon" note.
      const note = await browser.$(
        `(//section[@aria-label="${fr("home.sermon")}"]//p)[last()]`,
      );
      assert.match(await note.getText(), /se poursuit/);
      await expectClearOfBar(browser, note, "the end of the sermon");

      await goTo(browser, "#/hymns");
      await waitForElement(browser, "tbody tr", "the hymn rows");
      await scrollToEnd(browser);
      await expectClearOfBar(
        browser,
        await browser.$("tbody tr:last-child"),
        "the last hymn row",
      );

      await goTo(browser, "#/landing");
      const privacy = await waitForElement(
        browser,
        "footer a",
        "the privacy link",
      );
      await scrollToEnd(browser);
      await expectClearOfBar(browser, privacy, "the privacy link");
      await expectClearOfBar(
        browser,
        await browser.$("footer p"),
        "the contact address",
      );
      await pressWhenShown(browser, "footer a", "the privacy link");
      await eventually(
        () => fx.opener.calls(),
        (calls) => calls.includes("privacy"),
        "the privacy page handed to the desktop",
      );
    },
  );

  scenario(
    "a language's download and delete icons and a notification's delete icon take a real press",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await goTo(browser, "#/sermons");
      const openMenu = async () =>
        pressWhenShown(
          browser,
          `header button[aria-label="${fr("home.lng")}"]`,
          "the language menu's button",
        );
      await openMenu();
      const row = '//div[@role="dialog"]//li[.//span[.="Deutsch"]]';
      const icon = () =>
        waitForElement(browser, lastButton(row), "Deutsch's last icon");
      const download = `${fr("button.download")} Deutsch`;
      assert.equal(await (await icon()).getAttribute("aria-label"), download);
      await pressWhenShown(browser, lastButton(row), "Deutsch's last icon");
      // The download ends in its progress dialog, in place of the menu.
      await waitForElement(
        browser,
        '[role="dialog"] [role="progressbar"][aria-valuenow="100"]',
        "the download done",
        {
          ms: 30000,
        },
      );
      await pressWhenShown(
        browser,
        `//button[text()="${fr("button.close")}"]`,
        "the progress dialog's Close",
      );
      await waitForElement(browser, '[role="dialog"]', "the progress dialog", {
        state: "gone",
      });
      await openMenu();
      assert.notEqual(
        await (await icon()).getAttribute("aria-label"),
        download,
        "Deutsch downloaded",
      );
      await pressWhenShown(browser, lastButton(row), "Deutsch's last icon");
      await eventually(
        async () => (await icon()).getAttribute("aria-label"),
        (label) => label === download,
        "Deutsch deleted by a press on its icon",
      );
      await browser.keys("Escape");

      const openBell = async () =>
        pressWhenShown(
          browser,
          `header button[aria-label^="${fr("notification.notifications")}"]`,
          "the bell",
        );
      await openBell();
      const rows = () =>
        browser.execute(
          () =>
            document.querySelectorAll('[data-testid="notification-row"]')
              .length,
        );
      const before = await eventually(
        rows,
        (n) => n > 5,
        "a list of notifications that scrolls",
      );
      const first = await waitForElement(
        browser,
        lastButton('(//li[@data-testid="notification-row"])[1]'),
        "the first notification's delete icon",
      );
      assert.equal(
        await first.getAttribute("aria-label"),
        fr("notification.deleted"),
      );
      await pressWhenShown(
        browser,
        lastButton('(//li[@data-testid="notification-row"])[1]'),
        "the first notification's delete icon",
      );
      await pressWhenShown(
        browser,
        `//button[text()="${fr("button.confirm")}"]`,
        "the confirmation",
      );
      await waitForElement(browser, '[role="dialog"]', "the confirmation", {
        state: "gone",
      });
      await openBell();
      await eventually(
        rows,
        (n) => n === before - 1,
        "the notification deleted by a press on its icon",
      );
      await browser.keys("Escape");
    },
  );

  scenario(
    "the photo viewer's wheel does not scroll the page behind it",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await goTo(browser, "#/photos");
      await pressWhenShown(browser, "main article button", "a photo");
      const image = await waitForElement(
        browser,
        '[data-testid="photo-viewer"] img',
        "the viewer",
      );
      await browser.execute(() => {
        const w = window as unknown as { pageScrolls: number };
        w.pageScrolls = 0;
        window.addEventListener("scroll", () => w.pageScrolls++);
      });
      const before = await browser.execute(() => window.scrollY);
      for (const deltaY of [300, -300, 300])
        await browser
          .action("wheel")
          .scroll({ origin: image, deltaY, duration: 100 })
          .perform();
      await new Promise((r) => setTimeout(r, 600));
      const after = await browser.execute(() => ({
        y: window.scrollY,
        scrolls: (window as unknown as { pageScrolls: number }).pageScrolls,
      }));
      assert.deepEqual(
        after,
        { y: before, scrolls: 0 },
        "the page stays where it was",
      );
      await browser.keys("Escape");
    },
  );
});
