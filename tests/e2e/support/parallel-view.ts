// The parallel view from outside: the band's second-language menu, the navigator's number field,
// and where the verses of each column lie and in which language and direction.
import assert from "node:assert/strict";
import { cpSync } from "node:fs";
import path from "node:path";

import type { Browser, RunningApp } from "./app";
import { text, waitForElement, type Element } from "./page-texts";
import { pressWhenShown } from "./pointer";
import { expectReaderTitle } from "./reader";
import { resourcesDir } from "./paths";
import { eventually } from "./scenario";

export const fr = (key: string) => text("fr", key);
const SWITCH = `button[aria-label="${fr("parallel.second_language")}"]`;
export const SERMON_1 = "Lumière (Tl.1) : La lumière qui ne s'éteint pas";
export const verseIn = (language: string, n: number) =>
  `article[aria-label="${language}, ${fr("home.verset_num")} ${n}"]`;

/** The Russian and Arabic databases installed beside the four the program comes with. */
export function installMore(app: RunningApp): void {
  for (const folder of ["ru", "sa"])
    cpSync(
      path.join(resourcesDir, "served", folder),
      path.join(app.dataDir, folder),
      { recursive: true },
    );
}

export async function openFrench(browser: Browser): Promise<void> {
  await pressWhenShown(
    browser,
    'button[aria-label="Français"]',
    "the French flag",
  );
  await expectReaderTitle(browser, SERMON_1);
}

/** Types sermon `n` into the navigator's sermon-number field, as a user does. */
export async function openInNavigator(
  browser: Browser,
  n: number,
): Promise<void> {
  const field = await waitForElement(
    browser,
    'input[placeholder="N° Sermon"]',
    "the sermon-number field",
  );
  await field.setValue(String(n));
}

/**
 * Rests the mouse on the element `selector` finds (scrolled to the middle first) until its
 * preview card shows; answers the card's text and the element.
 */
export async function previewOf(
  browser: Browser,
  selector: string,
  what: string,
): Promise<{ text: string; element: Element }> {
  const element = await waitForElement(browser, selector, what);
  await browser.execute(
    (e: HTMLElement) => e.scrollIntoView({ block: "center" }),
    element as unknown as HTMLElement,
  );
  await browser.action("pointer").move({ origin: element }).perform();
  const card = await waitForElement(
    browser,
    "[data-preview-card] [data-preview-text]",
    `the preview of ${what}`,
  );
  return { text: await card.getText(), element };
}

export async function closePreviewWithEscape(browser: Browser): Promise<void> {
  await browser.keys("Escape");
  await waitForElement(browser, "[data-preview-card]", "the closed preview", {
    state: "gone",
  });
}

/** Chooses the second language named `name` in the band's menu with the pointer. */
export async function chooseSecond(
  browser: Browser,
  name: string,
): Promise<void> {
  await pressWhenShown(browser, SWITCH, "the second-language switch");
  await pressWhenShown(
    browser,
    `//*[@role="menuitemradio" and normalize-space(.)="${name}"]`,
    `${name} in the second-language menu`,
  );
}

export interface Box {
  top: number;
  bottom: number;
  left: number;
  right: number;
  lang: string;
  dir: string;
  text: string;
}

/**
 * Where the verse articles `selectors` find lie, and their columns' language and direction, all
 * read at one moment (the page may still be scrolling); null while one is missing.
 */
function boxesOf(browser: Browser, selectors: string[]): Promise<Box[] | null> {
  return browser.execute((all: string[]) => {
    const articles = all.map((s) => document.querySelector(s));
    if (articles.some((a) => a === null)) return null;
    return articles.map((article) => {
      const r = article!.getBoundingClientRect();
      return {
        top: r.top,
        bottom: r.bottom,
        left: r.left,
        right: r.right,
        lang: article!.closest("[lang]")!.getAttribute("lang") ?? "",
        dir: getComputedStyle(article!).direction,
        text: article!.textContent ?? "",
      };
    });
  }, selectors);
}

export async function expectBoxes(
  browser: Browser,
  selectors: string[],
): Promise<Box[]> {
  return (await eventually(
    () => boxesOf(browser, selectors),
    (boxes) => boxes !== null,
    `the verses ${selectors.join(", ")}`,
  ))!;
}

/** The two columns' verse `n` side by side: one line, the second to the right of the first. */
export async function expectSideBySide(
  browser: Browser,
  first: string,
  second: string,
  n: number,
) {
  const [left, right] = await expectBoxes(browser, [
    verseIn(first, n),
    verseIn(second, n),
  ]);
  assert.ok(
    Math.abs(left!.top - right!.top) <= 2 && right!.left >= left!.right,
    `verse ${n} side by side: ${JSON.stringify({ left, right })}`,
  );
  return { left: left!, right: right! };
}

/** Verse `n` of the first language, its translation below it, then verse `n + 1`. */
export async function expectStacked(browser: Browser, n: number) {
  const [french, english, next] = await expectBoxes(browser, [
    verseIn("Français", n),
    verseIn("English", n),
    verseIn("Français", n + 1),
  ]);
  assert.ok(
    english!.top >= french!.bottom - 1 && next!.top >= english!.bottom - 1,
    `verse ${n} stacked: ${JSON.stringify({ french, english, next })}`,
  );
  assert.ok(Math.abs(english!.left - french!.left) <= 2, "one column");
}
