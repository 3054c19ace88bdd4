// Previews of concordance chips and the parallel view in the real application, in French, with
// the real pointer: the preview of a chip in sermon 1, French beside English and then Arabic, the
// parallel PDF in French and Russian read back with pdftotext, and the view stacked verse by
// verse on a 1024×700 screen (a window narrower than 1024 px) and narrower still; the choice kept
// across a restart.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { after, describe } from "node:test";

import { launchApp, removeHome, type RunningApp } from "./support/app";
import { withAppAndContent } from "./support/app-with-content";
import { waitForElement } from "./support/page-texts";
import {
  chooseSecond,
  closePreviewWithEscape,
  expectSideBySide,
  expectStacked,
  fr,
  installMore,
  openFrench,
  openInNavigator,
  previewOf,
  SERMON_1,
  verseIn,
} from "./support/parallel-view";
import { pressWhenShown } from "./support/pointer";
import { expectReaderTitle } from "./support/reader";
import { eventually, scenario } from "./support/scenario";

describe("chip previews and parallel reading, in French", () => {
  const fx = withAppAndContent({ opener: true, ready: installMore });

  scenario(
    "French beside English shows verse 3 of sermon 1 side by side, each in its language, and follows the navigator to sermon 12",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await openFrench(browser);
      await chooseSecond(browser, "English");
      const { left, right } = await expectSideBySide(
        browser,
        "Français",
        "English",
        3,
      );
      assert.equal(left.lang, "fr-FR");
      assert.equal(right.lang, "en-EN");
      assert.match(left.text, /la lumière ne fait pas de bruit/);
      assert.match(right.text, /light makes no noise/);

      await openInNavigator(browser, 12);
      await eventually(
        () =>
          browser.execute(() =>
            [...document.querySelectorAll("[data-column-title]")].map(
              (h) => h.textContent,
            ),
          ),
        (titles) =>
          titles.length === 2 && titles.every((t) => t?.includes("(Tl.12)")),
        "both columns showing sermon 12",
      );
      await expectSideBySide(browser, "Français", "English", 3);
    },
  );

  scenario(
    "French beside Arabic keeps each column's language and direction",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await openInNavigator(browser, 1);
      await expectReaderTitle(browser, SERMON_1);
      await chooseSecond(browser, "العربية");
      const { left, right } = await expectSideBySide(
        browser,
        "Français",
        "العربية",
        3,
      );
      assert.deepEqual([left.lang, left.dir], ["fr-FR", "ltr"]);
      assert.deepEqual([right.lang, right.dir], ["ar-SA", "rtl"]);
      assert.match(right.text, /المصباح/);
      // Arabic reads from its column's right side: the verse number first, the words to its left.
      const edges = await browser.execute(
        (selector: string) => {
          const article = document.querySelector(selector)!;
          const cell = article.closest("[lang]")!.getBoundingClientRect();
          const paragraph = article.querySelector("p")!;
          const [number, words] = [
            ...paragraph.querySelectorAll(":scope > span"),
          ].map((e) => e.getBoundingClientRect());
          return {
            direction: getComputedStyle(paragraph).direction,
            middle: (cell.left + cell.right) / 2,
            number: number!.left,
            words: words!.left,
          };
        },
        verseIn("العربية", 3),
      );
      assert.ok(
        edges.direction === "rtl" &&
          edges.number > edges.middle &&
          edges.words < edges.number,
        JSON.stringify(edges),
      );
    },
  );

  scenario(
    "the parallel PDF in French and Russian reads back with pdftotext in both languages, verse beside verse",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await chooseSecond(browser, "Русский");
      await expectSideBySide(browser, "Français", "Русский", 1);
      const before = fx.opener.calls().split("\n").filter(Boolean).length;
      await pressWhenShown(
        browser,
        `button[aria-label="${fr("button.pdf")}"]`,
        "the printer icon",
      );
      const file = path.join(
        fx.app.downloadsDir,
        "Aurenttolmar/Sermons/fr/fr/pdf/Lumière-fr-fr-ru-ru.pdf",
      );
      const calls = await eventually(
        async () => fx.opener.calls().split("\n").filter(Boolean),
        (lines) => lines.length > before,
        "the opener handed the parallel PDF",
      );
      assert.deepEqual(calls.slice(before), [file]);
      assert.ok(existsSync(file));
      const lines = execFileSync("pdftotext", [
        "-layout",
        "-enc",
        "UTF-8",
        file,
        "-",
      ])
        .toString()
        .split("\n");
      const beside = (french: string, russian: string) =>
        assert.ok(
          lines.some((l) => l.includes(french) && l.includes(russian)),
          `"${french}" beside "${russian}" in:\n${lines.join("\n")}`,
        );
      beside("Lumière (Tl.1)", "Свет (Tl.1)");
      beside("1. Frères et sœurs", "1. Братья и сёстры");
      beside("Introduction", "Вступление");
      assert.ok(
        lines.some((l) => l.includes("8. Que cette lumière vous accompagne")),
      );
    },
  );

  scenario(
    "back in one language, resting the pointer on a chip of sermon 1 (or the sermon its note names) shows the target's text; Escape closes it; its Open button leads there",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await chooseSecond(browser, fr("parallel.single_language"));
      await waitForElement(browser, "[data-parallel]", "the single view", {
        state: "gone",
      });
      // The sermon the closing note names previews the same way.
      const { text: named } = await previewOf(
        browser,
        '//main//p//button[normalize-space(.)="Tl.9"]',
        "Tl.9 in the closing note",
      );
      assert.match(named, /^1 /);
      await closePreviewWithEscape(browser);

      const { text: shown, element: chip } = await previewOf(
        browser,
        '//article[@data-verse="2"]//button[normalize-space(.)="[Tl.3v5]"]',
        "the chip [Tl.3v5] of verse 2",
      );
      assert.equal(
        shown,
        "5 Reprenez courage, vous qui êtes fatigués du voyage : le repos est au bout du chemin.",
      );
      await closePreviewWithEscape(browser);

      // Away and back: the card opens again for the pointer that rests on the chip anew.
      await browser
        .action("pointer")
        .move({ origin: "viewport", x: 2, y: 2 })
        .pause(100)
        .move({ origin: chip })
        .perform();
      await pressWhenShown(
        browser,
        `//*[@data-preview-card]//button[normalize-space(.)="${fr("parallel.open")}"]`,
        "the preview's Open button",
      );
      await expectReaderTitle(
        browser,
        "Chemin (Tl.3) : Le chemin étroit de la patience",
      );
      await eventually(
        () =>
          browser.execute(() =>
            document
              .querySelector("article[data-marked]")
              ?.getAttribute("data-verse"),
          ),
        (marked) => marked === "5",
        "verse 5 of sermon 3 marked",
      );
    },
  );
});

// A 1024×700 screen gives a 921 px window; the narrow one a window well under that.
for (const screen of [
  { width: 1024, height: 700 },
  { width: 640, height: 700 },
])
  describe(`the parallel view on a ${screen.width}×${screen.height} screen`, () => {
    const fx = withAppAndContent({ launch: { screen } });

    scenario(
      "the two languages stack verse by verse, the switch pressable in the band",
      fx.current,
      async () => {
        const browser = fx.app.browser;
        await openFrench(browser);
        const width = await browser.execute(() => window.innerWidth);
        assert.ok(width < 1024, `the window is ${width} px wide`);
        await chooseSecond(browser, "English");
        await expectStacked(browser, 3);
      },
    );
  });

describe("the second language across a restart", () => {
  let app: RunningApp | undefined;
  let home = "";
  after(async () => {
    await app?.close();
    if (home) removeHome(home);
  });

  scenario(
    "the reader opens again with English beside French, as it was left",
    () => app,
    async () => {
      app = await launchApp();
      home = app.home;
      await openFrench(app.browser);
      await chooseSecond(app.browser, "English");
      await expectSideBySide(app.browser, "Français", "English", 3);
      await app.close();

      app = await launchApp({ home });
      await openFrench(app.browser);
      await expectSideBySide(app.browser, "Français", "English", 3);
    },
  );
});
