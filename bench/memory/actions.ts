// What a reader does all day, driven through the real application's screens: choosing sermons in
// the navigator, searching verses, switching languages. Shared by the memory benchmark and the
// long-day soak.
import Database from "better-sqlite3";

import type { Browser } from "../../tests/e2e/support/app";
import { clickWhenShown, text } from "../../tests/e2e/support/page-texts";
import { sampleDatabase } from "../../tests/e2e/support/pdf-export";
import { eventually } from "../../tests/e2e/support/scenario";

export interface Language {
  code: string; // the catalogue's
  locale: string; // the content's
  name: string; // as the language menu lists it
}

/** The installed languages: switching among them never downloads. */
export const LANGUAGES: Language[] = [
  { code: "fr", locale: "fr-fr", name: "Français" },
  { code: "en", locale: "en-en", name: "English" },
  { code: "es", locale: "es-es", name: "Español" },
  { code: "pt", locale: "pt-pt", name: "Português" },
];

/** Words of five letters or more from the active sermons' verses of `locale`: each has hits. */
export function searchWords(locale: string): string[] {
  const db = new Database(sampleDatabase(locale), { readonly: true });
  try {
    const rows = db
      .prepare(
        "SELECT v.content FROM verses v JOIN sermons s ON s.id = v.sermon_id WHERE s.is_active = 1",
      )
      .all() as { content: string }[];
    const words = new Set<string>();
    for (const r of rows)
      for (const w of r.content.replace(/<[^>]*>/g, " ").match(/\p{L}{5,}/gu) ?? [])
        words.add(w.toLowerCase());
    return [...words].sort();
  } finally {
    db.close();
  }
}

/** The landing page's flag of `language`: the sermons screen opens in it. */
export async function enterSermons(browser: Browser, language: Language): Promise<void> {
  // The first start copies the databases before the landing page shows: slow on a busy machine.
  await browser
    .$(`button[aria-label="${language.name}"]`)
    .waitForDisplayed({ timeout: 120000 });
  await clickWhenShown(browser, `button[aria-label="${language.name}"]`, `the ${language.name} flag`);
  await eventually(
    () => browser.execute(() => document.querySelectorAll("nav button").length),
    (n) => n > 1,
    "the sermon navigator",
    30000,
  );
}

/**
 * Clicks the navigator's `index`-th item (modulo their number), or the next one when that is the
 * sermon shown, and waits until the reader's title shows it. The click and the wait both happen in
 * the page, checked every 10 ms: one driver call per change instead of a round trip per check.
 */
export async function changeSermon(
  browser: Browser,
  index: number,
): Promise<void> {
  const outcome = (await browser.executeAsync(
    (i: number, ms: number, done: (outcome: string) => void) => {
      const deadline = performance.now() + ms;
      const title = () =>
        document.querySelector('[data-testid="reader-band"] h1')?.textContent ??
        "";
      let chosen = "";
      const step = () => {
        if (chosen === "") {
          const items = [...document.querySelectorAll("nav button")]
            .map((b) => ({
              b: b as HTMLButtonElement,
              n: b.textContent?.match(/\(Tl\.\d+\)/)?.[0],
            }))
            .filter((x) => x.n !== undefined);
          if (items.length >= 2) {
            let at = i % items.length;
            if (title().includes(items[at]!.n!)) at = (at + 1) % items.length;
            items[at]!.b.click();
            chosen = items[at]!.n!;
          }
        } else if (
          title().includes(chosen) &&
          document.querySelector("article[data-verse]") !== null
        ) {
          return done(`shown ${chosen}`);
        }
        if (performance.now() > deadline)
          return done(
            chosen === ""
              ? "no navigator item to choose"
              : `the reader not showing ${chosen}`,
          );
        setTimeout(step, 10);
      };
      step();
    },
    index,
    20000,
  )) as string;
  if (!outcome.startsWith("shown "))
    throw new Error(`${outcome} after 20000 ms`);
}

/** Opens the verse search, types `word`, waits for its hits painted, closes the dialog. */
export async function searchVerses(browser: Browser, language: Language, word: string): Promise<void> {
  await clickWhenShown(
    browser,
    `header button[aria-haspopup="dialog"][aria-label="${text(language.code, "button.search")}"]`,
    "the verse search button",
  );
  // Typing and the wait for the hits, then the wait for the dialog to close, each in the page.
  const outcome = (await browser.executeAsync(
    (typed: string, ms: number, done: (outcome: string) => void) => {
      const deadline = performance.now() + ms;
      let entered = false;
      const step = () => {
        const input = document.querySelector('[role="dialog"] input') as HTMLInputElement | null;
        if (!entered && input !== null) {
          Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!.call(input, typed);
          input.dispatchEvent(new Event("input", { bubbles: true }));
          entered = true;
        } else if (
          entered &&
          [...document.querySelectorAll('[data-testid="verse-hits"] mark')].some(
            (m) => m.textContent?.toLowerCase() === typed,
          )
        ) {
          return done("shown");
        }
        if (performance.now() > deadline) return done(entered ? `no hits of "${typed}"` : "no search field");
        setTimeout(step, 10);
      };
      step();
    },
    word,
    25000,
  )) as string;
  if (outcome !== "shown") throw new Error(`${outcome} after 25000 ms`);
  await browser.keys("Escape");
  const closed = (await browser.executeAsync((ms: number, done: (closed: boolean) => void) => {
    const deadline = performance.now() + ms;
    const step = () => {
      if (document.querySelector('[role="dialog"]') === null) return done(true);
      if (performance.now() > deadline) return done(false);
      setTimeout(step, 10);
    };
    step();
  }, 10000)) as boolean;
  if (!closed) throw new Error("the verse search still open after 10000 ms");
}

/** Chooses `to` in the language menu (the header's, labelled in `from`'s words). */
export async function switchLanguage(browser: Browser, from: Language, to: Language): Promise<void> {
  await clickWhenShown(browser, `header button[aria-label="${text(from.code, "home.lng")}"]`, "the language menu");
  await eventually(
    () =>
      browser.execute((name: string) => {
        const button = [...document.querySelectorAll("[data-radix-popper-content-wrapper] li button")].find(
          (b) => b.querySelector("span")?.textContent === name,
        ) as HTMLButtonElement | undefined;
        button?.click();
        return button !== undefined;
      }, to.name),
    (clicked) => clicked,
    `${to.name} in the language menu`,
  );
  await eventually(
    () =>
      browser.execute(
        (label: string) =>
          document.querySelector(`header button[aria-haspopup="dialog"][aria-label="${label}"]`) !== null &&
          document.querySelector("[data-radix-popper-content-wrapper]") === null,
        text(to.code, "button.search"),
      ),
    (done) => done,
    `the header in ${to.name}`,
    20000,
  );
  await eventually(
    () => browser.execute(() => document.querySelectorAll("nav button").length),
    (n) => n > 1,
    "the sermon navigator",
    30000,
  );
}
