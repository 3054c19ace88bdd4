// The sermon reader from outside: its band, its verse articles, chips and links, read the way the
// screen shows them.
import { execFileSync } from "node:child_process";

import type { Browser } from "./app";
import { clickWhenShown } from "./page-texts";
import { eventually } from "./scenario";

/** The band's title line, or "" while the reader is loading. */
export function readerTitle(browser: Browser): Promise<string> {
  return browser.execute(
    () =>
      document.querySelector('[data-testid="reader-band"] h1')?.textContent ??
      "",
  );
}

export async function expectReaderTitle(
  browser: Browser,
  title: string,
  ms = 15000,
): Promise<void> {
  await eventually(
    () => readerTitle(browser),
    (t) => t === title,
    `the reader showing "${title}"`,
    ms,
  );
}

/** The numbers of the verses carrying the marked-verse look. */
export function markedVerses(browser: Browser): Promise<string[]> {
  return browser.execute(() =>
    [...document.querySelectorAll("article[data-marked]")].map(
      (a) => a.getAttribute("data-verse") ?? "",
    ),
  );
}

export interface Centring {
  /** Where the window is scrolled to. */
  scrollY: number;
  /** Where it must be for the verse's middle to sit in the window's middle, within reach. */
  wanted: number;
}

/** How far the window is from holding verse `n` in its vertical centre. */
export function verseCentring(browser: Browser, n: number): Promise<Centring> {
  return browser.execute((verse: number) => {
    const block = document.querySelector(`article[data-verse="${verse}"]`)!;
    const rect = block.getBoundingClientRect();
    const middle = window.scrollY + rect.top + rect.height / 2;
    const most = document.documentElement.scrollHeight - window.innerHeight;
    const wanted = Math.max(0, Math.min(most, middle - window.innerHeight / 2));
    return { scrollY: window.scrollY, wanted };
  }, n);
}

/** Waits until verse `n` is marked alone and scrolled to the centre (smooth scrolling ends). */
export async function expectVerseCentredAndMarked(
  browser: Browser,
  n: number,
): Promise<void> {
  await eventually(
    () => markedVerses(browser),
    (m) => m.length === 1 && m[0] === String(n),
    `verse ${n} marked alone`,
  );
  await eventually(
    () => verseCentring(browser, n),
    (c) => Math.abs(c.scrollY - c.wanted) <= 2,
    `verse ${n} in the centre of the window`,
  );
}

/** Clicks the button of verse `n` whose text is `text` (a chip or a link), as a user does. */
export async function clickInVerse(
  browser: Browser,
  n: number,
  text: string,
): Promise<void> {
  await clickWhenShown(
    browser,
    `//article[@data-verse="${n}"]//button[normalize-space(.)="${text}"]`,
    `"${text}" in verse ${n}`,
  );
}

/** Points the media addresses of a content database at `base` ("http://127.0.0.1:N/files/"). */
export function rewriteMediaAddresses(db: string, base: string): void {
  const from = "https://media.prophettolmar.org/";
  execFileSync("sqlite3", [
    db,
    `UPDATE verses SET verse_links = replace(verse_links, '${from}', '${base}');` +
      ` UPDATE sermons SET audio = replace(audio, '${from}', '${base}');`,
  ]);
}

/**
 * Waits until the window has stood still for half a second: a sermon opened again returns, with
 * a smooth scroll, to where it was left.
 */
export async function expectWindowSettled(browser: Browser): Promise<void> {
  let last = Number.NaN;
  let since = Date.now();
  await eventually(
    () => browser.execute(() => window.scrollY),
    (y) => {
      if (y !== last) {
        last = y;
        since = Date.now();
      }
      return Date.now() - since >= 500;
    },
    "the window standing still",
  );
}
