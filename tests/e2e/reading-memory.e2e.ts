// What the reader remembers, in the real application and across a restart: the verse a sermon
// was left at and the way back to it, the history's moves (Alt+Left, the mouse's back button, the
// band's buttons), the text size, and the navigator's read and heard marks. Every press is real
// pointer or keyboard input.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import path from "node:path";
import { describe } from "node:test";

import { expectHash, text, waitForElement } from "./support/page-texts";
import { resourcesDir } from "./support/paths";
import { withRestartableApp } from "./support/restartable-app";
import {
  pointerClick,
  pointerClickAt,
  pressWhenShown,
} from "./support/pointer";
import {
  expectReaderTitle,
  expectVerseCentredAndMarked,
  markedVerses,
  readerTitle,
  verseCentring,
} from "./support/reader";
import { eventually, scenario } from "./support/scenario";
import { fontSizeOf, raiseTextSize } from "./support/text-size";
import { toggleTheme } from "./support/theme";
import { xButtonAt } from "./support/x-pointer";
import type { Browser } from "./support/app";

const en = (key: string) => text("en", key);
const TWELVE = "House (Tl.12) : The house with twelve doors";
const ONE = "Light (Tl.1) : The light that does not go out";
const NAVIGATOR = `nav[aria-label="${en("home.sermon")}"]`;
const BAND = '[data-testid="reader-band"]';
const continueTo = (sermon: number, verse: number) =>
  en("reading.continue")
    .replace("{{sermon}}", String(sermon))
    .replace("{{verse}}", String(verse));

/**
 * How far each part of the first sermon's marks (the marks, the button) stands out from what lies
 * under it: the WCAG contrast ratio of its colour to the first opaque background above it.
 */
function markContrasts(browser: Browser): Promise<number[]> {
  return browser.execute(() => {
    // Whatever notation the style answers in (oklch included), as the screen draws it.
    const canvas = document.createElement("canvas").getContext("2d")!;
    const rgb = (colour: string) => {
      canvas.clearRect(0, 0, 1, 1);
      canvas.fillStyle = colour;
      canvas.fillRect(0, 0, 1, 1);
      const [r, g, b, a] = canvas.getImageData(0, 0, 1, 1).data;
      return { r: r!, g: g!, b: b!, a: a! / 255 };
    };
    const luminance = ({ r, g, b }: { r: number; g: number; b: number }) => {
      const part = (v: number) => {
        const c = v / 255;
        return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
      };
      return 0.2126 * part(r) + 0.7152 * part(g) + 0.0722 * part(b);
    };
    const under = (e: Element | null): string => {
      for (let at = e; at; at = at.parentElement) {
        const colour = getComputedStyle(at).backgroundColor;
        if (rgb(colour).a === 1) return colour;
      }
      return "rgb(255, 255, 255)";
    };
    const marks = document.querySelector("[data-read-marks]");
    return [...(marks?.children ?? [])].map((part) => {
      const fore = luminance(rgb(getComputedStyle(part).color));
      const back = luminance(rgb(under(part)));
      const ratio =
        (Math.max(fore, back) + 0.05) / (Math.min(fore, back) + 0.05);
      return Math.round(ratio * 100) / 100;
    });
  });
}

interface Kept {
  verse: number;
  read: boolean;
}

describe("the reader remembers", () => {
  const run = withRestartableApp();
  const browser = () => run.app.browser;
  const kept = (sermon: number) =>
    run.app.invoke<Kept | null>("plugin:user|reading_get", {
      lang: "en-en",
      sermon,
    });
  /** Verse `n` in the middle of the window and not marked: a place returned to. */
  const expectReturnedTo = async (n: number) => {
    await eventually(
      () => verseCentring(browser(), n),
      (c) => Math.abs(c.scrollY - c.wanted) <= 2 && c.scrollY > 0,
      `verse ${n} in the middle of the window`,
    );
    assert.deepEqual(await markedVerses(browser()), []);
  };
  const typeInto = async (placeholder: string, value: string) => {
    const field = await waitForElement(
      browser(),
      `${NAVIGATOR} input[placeholder="${placeholder}"]`,
      `the field ${placeholder}`,
    );
    await field.setValue(value);
  };
  /** Presses a button of the band where it stands: scrolling to it would move the reading. */
  const pressInBand = async (key: string) => {
    const selector = `${BAND} button[aria-label="${en(key)}"]:not([disabled])`;
    await waitForElement(browser(), selector, `the band's ${en(key)}`);
    const point = await browser().execute((s: string) => {
      const r = document.querySelector(s)!.getBoundingClientRect();
      return {
        x: Math.round(r.left + r.width / 2),
        y: Math.round(r.top + r.height / 2),
      };
    }, selector);
    await pointerClickAt(browser(), point);
  };
  scenario(
    "sermon 12 read to verse 8 at the largest text size, closed, started again: Continue returns there",
    run.current,
    async () => {
      await pointerClick(
        browser(),
        'a[href="#/sermons"]',
        "the landing page's Sermons button",
      );
      await expectReaderTitle(browser(), ONE);
      await raiseTextSize(browser(), "en", 44);
      await typeInto("N° Sermon", "12");
      await expectReaderTitle(browser(), TWELVE);
      await typeInto("N° Verse", "8");
      await expectVerseCentredAndMarked(browser(), 8);
      await eventually(
        () => kept(12),
        (k) => k?.verse === 8,
        "verse 8 of sermon 12 kept",
      );

      await run.restart();
      await expectHash(browser(), "#/landing", "the landing page first");
      await pressWhenShown(
        browser(),
        `//header//button[normalize-space(.)="${continueTo(12, 8)}"]`,
        "the landing page's Continue",
      );
      await expectReaderTitle(browser(), TWELVE);
      await expectReturnedTo(8);
      assert.equal(await fontSizeOf(browser(), "ol[aria-label]"), 60);
    },
  );

  scenario(
    "a concordance jump, then Alt+Left returns; the mouse's back button and the band's buttons move too",
    run.current,
    async () => {
      // Brought to the middle to be pressed: under the band, at the window's top, it is hidden.
      await pointerClick(
        browser(),
        '//article[@data-verse="3"]//button[normalize-space(.)="[Tl.1v2-3]"]',
        "the chip of verse 3",
      );
      await expectReaderTitle(browser(), ONE);
      await expectVerseCentredAndMarked(browser(), 2);

      await browser().keys(["Alt", "ArrowLeft"]);
      await expectReaderTitle(browser(), TWELVE);
      // Back where the chip was followed from: pressing it had brought verse 3 to the middle.
      await expectVerseCentredAndMarked(browser(), 3);

      await pressInBand("reading.forward");
      await expectReaderTitle(browser(), ONE);
      await expectVerseCentredAndMarked(browser(), 2);

      // The mouse's back button (X button 8) over the page.
      await xButtonAt(browser(), run.app.display.name, { x: 700, y: 500 }, 8);
      await expectReaderTitle(browser(), TWELVE);
      assert.equal(
        await browser().execute(() => location.hash),
        "#/sermons",
        "the web view's own history is not taken",
      );

      await pressInBand("reading.forward");
      await expectReaderTitle(browser(), ONE);
      await pressInBand("reading.back");
      await expectReaderTitle(browser(), TWELVE);
    },
  );

  scenario(
    "a sermon read to its end and its recording heard show their marks; Mark as unread clears them",
    run.current,
    async () => {
      // The player records a recording heard to its end; here it is recorded as it would be.
      const sermonId = execFileSync("sqlite3", [
        path.join(resourcesDir, "en/vigil9q4x_en.db"),
        "SELECT id FROM sermons WHERE number = 12",
      ])
        .toString()
        .trim();
      await run.app.invoke("plugin:user|listening_set", {
        track: `en-en/sermon/12/${sermonId}`,
        position: 600,
        duration: 600,
        finished: true,
      });
      // To the end of the sermon with the keyboard, the focus on the page.
      await pointerClick(browser(), 'article[data-verse="11"]', "verse 11");
      await browser().keys(["End"]);
      await eventually(
        () => kept(12),
        (k) => k?.read === true,
        "sermon 12 kept as read",
      );
      await run.restart();
      await pointerClick(
        browser(),
        'a[href="#/sermons"]',
        "the landing page's Sermons button",
      );
      const item = `//nav[@aria-label="${en("home.sermon")}"]//li[.//button[contains(@aria-label, "(Tl.12)")]]`;
      // Items out of the list's view are not laid out: the marks are present, and shown once
      // the item is scrolled to.
      for (const mark of ["reading.read", "reading.heard"])
        await waitForElement(
          browser(),
          `${item}//*[@role="img"][@aria-label="${en(mark)}"]`,
          `the mark ${en(mark)} of sermon 12`,
          { state: "present" },
        );
      await browser().execute(
        (e: HTMLElement) => e.scrollIntoView({ block: "nearest" }),
        (await waitForElement(browser(), item, "sermon 12's item", {
          state: "present",
        })) as unknown as HTMLElement,
      );
      for (const dark of [true, false]) {
        await toggleTheme(run.app, dark);
        const contrasts = await markContrasts(browser());
        assert.ok(
          contrasts.length === 3 && contrasts.every((c) => c >= 3),
          `the marks and their button stand out in the ${dark ? "dark" : "light"} theme: ${contrasts.join(", ")}`,
        );
      }
      await pressWhenShown(
        browser(),
        `${item}//button[@aria-label="${en("reading.mark_unread")}, Tl.12"]`,
        "Mark as unread",
      );
      await waitForElement(
        browser(),
        `${item}//*[@role="img"]`,
        "sermon 12's marks",
        { state: "gone" },
      );
      assert.equal((await kept(12))?.read, false);
    },
  );

  scenario(
    "in a window of 1024×700: Continue on the landing page, the band's buttons beside the title",
    run.current,
    async () => {
      await run.restart({ width: 1024, height: 700 });
      const button = `//header//button[starts-with(normalize-space(.), "${en("reading.continue").split("{{")[0]}")]`;
      const shown = await browser().execute(
        (e: HTMLElement) => ({
          label: e.textContent ?? "",
          width: e.getBoundingClientRect().width,
          // Its text is cut short with an ellipsis when the bar lacks room.
          whole: [...e.querySelectorAll("span")].every(
            (span) => span.scrollWidth <= span.clientWidth,
          ),
        }),
        (await waitForElement(
          browser(),
          button,
          "the landing page's Continue",
        )) as unknown as HTMLElement,
      );
      const label = shown.label;
      assert.ok(shown.whole, `Continue shown whole: ${JSON.stringify(shown)}`);
      const sermon = /Tl\.(\d+)/.exec(label)?.[1];
      assert.ok(sermon, `a sermon named in "${label}"`);
      await pressWhenShown(browser(), button, "the landing page's Continue");
      await eventually(
        () => readerTitle(browser()),
        (title) => title.includes(`(Tl.${sermon})`),
        `the reader showing sermon ${sermon}`,
      );
      for (const key of ["reading.back", "reading.forward"]) {
        const shown = await browser().execute(
          (selector: string) => {
            const button = document.querySelector(selector);
            if (!button) return false;
            const r = button.getBoundingClientRect();
            const hit = document.elementFromPoint(
              r.left + r.width / 2,
              r.top + r.height / 2,
            );
            return (
              r.right <= window.innerWidth &&
              hit !== null &&
              button.contains(hit)
            );
          },
          `${BAND} button[aria-label="${en(key)}"]`,
        );
        assert.ok(shown, `${en(key)} shown and on top in 1024×700`);
      }
    },
  );
});
