// What the photo, video and assembly scenarios share: reaching a screen through the sidebar,
// pictures served by the content service, and reading the cards.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import path from "node:path";
import sharp from "sharp";

import type { Browser } from "./app";
import { clickWhenShown, expectHash, text } from "./page-texts";
import { eventually } from "./scenario";

/** Chooses French on the landing page, then follows the sidebar's link to `route` ("/photos"). */
export async function openInFrench(
  browser: Browser,
  route: string,
): Promise<void> {
  await clickWhenShown(
    browser,
    'button[aria-label="Français"]',
    "the French flag",
  );
  await expectHash(browser, "#/sermons", "the French flag opens #/sermons");
  await clickWhenShown(browser, `a[href="#${route}"]`, `the link to ${route}`);
  await expectHash(browser, `#${route}`, `the sidebar opens ${route}`);
}

/** An RGB colour of hue `h` (degrees), saturation `s` and lightness `l` (0–1). */
function hsl(h: number, s: number, l: number): [number, number, number] {
  const k = (n: number) => (n + h / 30) % 12;
  const a = s * Math.min(l, 1 - l);
  const f = (n: number) =>
    Math.round(255 * (l - a * Math.max(-1, Math.min(k(n) - 3, 9 - k(n), 1))));
  return [f(0), f(8), f(4)];
}

/** Draws a picture for each sample photo (photos/<lang>/photo-NN.jpg) under `filesDir`: a
 * gradient from top to bottom, its colours turning with the photo's number. */
export async function drawPhotos(
  filesDir: string,
  lang: string,
  count: number,
) {
  const dir = path.join(filesDir, "photos", lang);
  mkdirSync(dir, { recursive: true });
  const [width, height] = [800, 500];
  for (let n = 1; n <= count; n++) {
    const top = hsl((n * 24) % 360, 0.6, 0.7);
    const bottom = hsl((n * 24 + 120) % 360, 0.5, 0.35);
    const pixels = Buffer.alloc(width * height * 3);
    for (let y = 0; y < height; y++) {
      const t = y / (height - 1);
      const row = top.map((c, i) => Math.round(c + (bottom[i]! - c) * t));
      for (let x = 0; x < width; x++) pixels.set(row, (y * width + x) * 3);
    }
    const name = `photo-${String(n).padStart(2, "0")}.jpg`;
    await sharp(pixels, { raw: { width, height, channels: 3 } })
      .jpeg()
      .toFile(path.join(dir, name));
  }
}

/** Points the photo addresses of a language database at `base` ("http://127.0.0.1:N/files/"). */
export function rewritePhotoAddresses(db: string, base: string): void {
  execFileSync("sqlite3", [
    db,
    `UPDATE photos SET url = replace(url, 'https://media.prophettolmar.org/', '${base}');`,
  ]);
}

export interface Card {
  caption: string;
  seeMore: boolean;
}

/** The cards of the gallery on screen: their caption (or title) and whether "See more" is there. */
export function cards(browser: Browser, seeMore: string): Promise<Card[]> {
  return browser.execute(
    (label: string) =>
      Array.from(document.querySelectorAll("main article")).map((a) => ({
        caption: (a.querySelector("p, h2")?.textContent ?? "").trim(),
        seeMore: Array.from(a.querySelectorAll("button")).some(
          (b) => b.textContent === label,
        ),
      })),
    seeMore,
  );
}

/** The page lines of the pagination bars ("Page 2 / 3"), top to bottom. */
export function pageLines(browser: Browser, page: string): Promise<string[]> {
  return browser.execute(
    (word: string) =>
      Array.from(document.querySelectorAll("main div"))
        .filter(
          (d) =>
            d.children.length === 0 &&
            (d.textContent ?? "").startsWith(`${word} `),
        )
        .map((d) => d.textContent ?? ""),
    page,
  );
}

/** Waits for the cards to settle on `expected` captions (first ones, in order). */
export async function expectCaptions(
  browser: Browser,
  seeMore: string,
  expected: string[],
  what: string,
): Promise<Card[]> {
  return eventually(
    () => cards(browser, seeMore),
    (c) => JSON.stringify(c.map((x) => x.caption)) === JSON.stringify(expected),
    what,
    15000,
  );
}

/** Waits for page `n` of `total` in French: its captions, and both bars saying so. */
export async function expectFrenchPage(
  browser: Browser,
  captions: string[],
  n: number,
  total: number,
  what: string,
): Promise<void> {
  await expectCaptions(browser, text("fr", "button.see_more"), captions, what);
  const page = text("fr", "table.page");
  assert.deepEqual(await pageLines(browser, page), [
    `${page} ${n} / ${total}`,
    `${page} ${n} / ${total}`,
  ]);
}

/** Clicks the pagination bar's button named `label` (the first bar's, unless `bar` says). */
export async function clickPageButton(
  browser: Browser,
  label: string,
  bar = 0,
): Promise<void> {
  const buttons = await browser.$$(
    `//main//button[span[@class="sr-only" and .="${label}"]]`,
  );
  await buttons[bar]!.click();
}
