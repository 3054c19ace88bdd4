// Searches that fold case, accents and vowel marks, in the real application with the sample
// content: French "ecole" finds and marks "École", the exact-accents switch keeps accents, and the
// reader's own search folds as well; Russian "Свет" and "свет" find the same verses and the
// navigator's filter folds case; Arabic typed without its vowel marks finds the verses written
// with them, and the other way round.
// Over 300 lines: its scenarios share one running application, and the dialog's helpers are theirs.
import assert from "node:assert/strict";
import { copyFileSync, mkdirSync } from "node:fs";
import path from "node:path";
import { describe } from "node:test";

import { Key } from "webdriverio";

import type { Browser } from "./support/app";
import { withAppAndContent } from "./support/app-with-content";
import { chooseLanguage } from "./support/language-menu";
import { expectHash, text, waitForElement } from "./support/page-texts";
import { resourcesDir } from "./support/paths";
import { pointerClick, pressWhenShown } from "./support/pointer";
import {
  expectReaderTitle,
  expectVerseCentredAndMarked,
} from "./support/reader";
import { eventually, scenario } from "./support/scenario";

const FIELD = '[role="dialog"] input[role="searchbox"]';

interface Hit {
  text: string;
  marks: string[];
}

/** The hits the dialog shows now, each with its marked parts. */
function hitsShown(browser: Browser): Promise<Hit[]> {
  return browser.execute(() =>
    [...document.querySelectorAll('[data-testid="verse-hits"] li')].map(
      (li) => ({
        text: li.textContent ?? "",
        marks: [...li.querySelectorAll("mark")].map((m) => m.textContent ?? ""),
      }),
    ),
  );
}

/** The line under the field: the count, or the dialog's state. */
function statusShown(browser: Browser): Promise<string> {
  return browser.execute(
    () =>
      document.querySelector('[role="dialog"] [role="status"]')?.textContent ??
      "",
  );
}

/** The text in the verse search field. */
function fieldValue(browser: Browser): Promise<string> {
  return browser.execute(
    (f: string) => document.querySelector<HTMLInputElement>(f)?.value ?? "",
    FIELD,
  );
}

/**
 * Types `typed` into the focused field one key at a time: in one sequence the driver drops a
 * key pressed again before its release is seen ("ll" gives "l").
 */
async function typeKeys(browser: Browser, typed: string) {
  for (const key of typed) await browser.keys([key]);
}

/** Empties the focused field from the keyboard, and waits until it is empty. */
async function emptyField(browser: Browser, value: () => Promise<string>) {
  await eventually(
    async () => {
      await browser.keys([Key.Ctrl, "a"]);
      await browser.keys([Key.Backspace]);
      return value();
    },
    (v) => v === "",
    "the field emptied",
  );
}

/**
 * Opens the verse search with the pointer, empties it (so that no hits of the last text stay),
 * types `typed` and waits for its `count` hits.
 */
async function search(
  browser: Browser,
  code: string,
  typed: string,
  count: number,
): Promise<Hit[]> {
  const open = await browser.$(FIELD).isExisting();
  if (!open)
    await pointerClick(
      browser,
      `header button[aria-label="${text(code, "button.search")}"]`,
      "the verse search button",
    );
  await pointerClick(browser, FIELD, "the verse search field");
  await emptyField(browser, () => fieldValue(browser));
  await eventually(
    () => hitsShown(browser),
    (h) => h.length === 0,
    "no hits left",
  );
  await typeKeys(browser, typed);
  await eventually(
    () => fieldValue(browser),
    (v) => v === typed,
    `"${typed}" typed`,
  );
  const expected =
    count === 0
      ? `${text(code, "table.no_result")}...`
      : text(code, "search.hits").replace("{{count}}", String(count));
  await eventually(
    () => statusShown(browser),
    (s) => s === expected,
    `"${typed}": ${expected}`,
  );
  return eventually(
    () => hitsShown(browser),
    (h) =>
      h.length === count &&
      h.every((hit) => hit.text !== "" && hit.marks.length > 0),
    `the hits of "${typed}", marked`,
  );
}

async function closeSearch(browser: Browser, code: string) {
  await pointerClick(
    browser,
    `[role="dialog"] button[aria-label="${text(code, "button.close")}"]`,
    "the dialog's close button",
  );
  await waitForElement(browser, FIELD, "the closed dialog", { state: "gone" });
}

describe("searches fold case, accents and marks", () => {
  const fx = withAppAndContent({
    ready(app) {
      // The Russian and Arabic samples, installed as a download would leave them.
      for (const [folder, file] of [
        ["ru", "vigil9q4x_ru.db"],
        ["sa", "vigil9q4x_ar.db"],
      ] as const) {
        mkdirSync(path.join(app.dataDir, folder), { recursive: true });
        copyFileSync(
          path.join(resourcesDir, "served", folder, file),
          path.join(app.dataDir, folder, file),
        );
      }
    },
  });

  scenario(
    'in French, "ecole" finds and marks the verse with "École"; exact accents keep them',
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await pointerClick(
        browser,
        'button[aria-label="Français"]',
        "the French flag",
      );
      await expectHash(browser, "#/sermons", "the French flag opens #/sermons");
      const hint =
        "[t7.v5] À l'École de la source, on apprend à puiser avant d'avoir soif.";
      for (const [typed, marks] of [
        ["ecole", ["École"]],
        ["ÉCOLE", ["École"]],
        ["source ecole", ["École", "source"]],
        ['"l\'ecole de"', ["l'École de"]],
      ] as const) {
        const hits = await search(browser, "fr", typed, 1);
        assert.equal(hits[0]!.text, hint, typed);
        assert.deepEqual(hits[0]!.marks, marks, typed);
      }

      // The switch, pressed with the pointer: accents must then match as typed.
      const exact = `//div[@role="dialog"]//button[@role="switch"][@id=//label[.="${text("fr", "search.exact_accents")}"]/@for]`;
      await pressWhenShown(browser, exact, "the exact-accents switch");
      await eventually(
        () => browser.$(exact).getAttribute("aria-checked"),
        (checked) => checked === "true",
        "the switch on",
      );
      await search(browser, "fr", "ecole", 0);
      const strict = await search(browser, "fr", "école", 1);
      assert.deepEqual(strict[0]!.marks, ["École"]);
      await pressWhenShown(browser, exact, "the exact-accents switch");
      await search(browser, "fr", "ecole", 1);

      // The hit, chosen with the pointer, opens its verse; the reader's own search folds too.
      await pointerClick(
        browser,
        '[data-testid="verse-hits"] li button',
        "the hit",
      );
      await expectReaderTitle(browser, "Source (Tl.7) : La source cachée");
      await expectVerseCentredAndMarked(browser, 5);
      await pointerClick(
        browser,
        '[data-testid="reader-band"] input',
        "the reader's search field",
      );
      const bandField = () =>
        browser.execute(
          () =>
            document.querySelector<HTMLInputElement>(
              '[data-testid="reader-band"] input',
            )?.value ?? "",
        );
      for (const [typed, verse] of [
        ["SECHERESSE", 2],
        ["ECOLE", 5],
      ] as const) {
        await emptyField(browser, bandField);
        await typeKeys(browser, typed);
        await expectVerseCentredAndMarked(browser, verse);
      }
      await emptyField(browser, bandField);
    },
  );

  scenario(
    'in Russian, "Свет" and "свет" find the same verses, and the navigator\'s filter folds case',
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await chooseLanguage(browser, "fr", "Русский");
      await expectReaderTitle(browser, "Свет (Tl.1) : Свет, который не гаснет");
      const upper = await search(browser, "ru", "Свет", 4);
      const lower = await search(browser, "ru", "свет", 4);
      assert.deepEqual(
        lower.map((h) => h.text),
        upper.map((h) => h.text),
      );
      assert.match(upper[0]!.text, /^\[t1\.v6\] Свет пришёл в мир/);
      assert.deepEqual(upper[0]!.marks, ["Свет"]);
      assert.deepEqual(upper[1]!.marks, ["свет"]);
      await closeSearch(browser, "ru");

      const nav = `nav[aria-label="${text("ru", "home.sermon")}"]`;
      const listed = () =>
        browser.execute(
          (n: string) =>
            [...document.querySelectorAll(`${n} li > button`)].map(
              (b) => b.firstElementChild?.firstElementChild?.textContent ?? "",
            ),
          nav,
        );
      await eventually(listed, (l) => l.length === 2, "both Russian sermons");
      const filter = `${nav} input[placeholder="${text("ru", "button.search")}"]`;
      await pointerClick(browser, filter, "the navigator's filter");
      const filterValue = () =>
        browser.execute(
          (f: string) =>
            document.querySelector<HTMLInputElement>(f)?.value ?? "",
          filter,
        );
      for (const [typed, lines] of [
        ["свет", ["Свет (Tl.1)"]],
        ["СВЕТ", ["Свет (Tl.1)"]],
        ["ОБЕТОВАНИЕ", ["Обетование (Tl.9)"]],
      ] as const) {
        await emptyField(browser, filterValue);
        await typeKeys(browser, typed);
        await eventually(
          listed,
          (l) => JSON.stringify(l) === JSON.stringify(lines),
          `the navigator filtered by "${typed}"`,
        );
      }
      await emptyField(browser, filterValue);
      await eventually(listed, (l) => l.length === 2, "the filter emptied");
    },
  );

  scenario(
    "in Arabic, a search without vowel marks finds the verses written with them, and the other way",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await chooseLanguage(browser, "ru", "العربية");
      await expectReaderTitle(browser, "النور (Tl.1) : النور الذي لا ينطفئ");
      const plain = await search(browser, "ar", "نور العالم", 1);
      assert.match(plain[0]!.text, /^\[t9\.v4\] /);
      assert.deepEqual(plain[0]!.marks, ["نُورُ", "الْعَالَمِ"]);
      const night = await search(browser, "ar", "الليل", 2);
      assert.deepEqual(
        night.map((h) => h.text.slice(0, 8)),
        ["[t1.v2] ", "[t9.v5] "],
      );
      // Typed with its marks, the word finds the verses written without them.
      const marked = await search(browser, "ar", "نُورٌ", 3);
      assert.deepEqual(
        marked.map((h) => h.text.slice(0, 8)),
        ["[t1.v5] ", "[t1.v1] ", "[t9.v4] "],
      );
      await closeSearch(browser, "ar");
    },
  );
});
