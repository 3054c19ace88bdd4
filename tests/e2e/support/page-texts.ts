// The interface texts as the catalogues hold them, and what the page shows of them.
import { readFileSync } from "node:fs";
import path from "node:path";

import type { Browser } from "./app";
import { repoRoot } from "./paths";
import { eventually } from "./scenario";

export type Catalogue = Record<string, Record<string, string>>;

const cache = new Map<string, Catalogue>();

/** The texts of one catalogue code ("en", "fr"…), read from the front end's own files. */
export function catalogue(code: string): Catalogue {
  let texts = cache.get(code);
  if (!texts) {
    texts = JSON.parse(
      readFileSync(
        path.join(repoRoot, "frontend/locales", `${code}.json`),
        "utf8",
      ),
    ) as Catalogue;
    cache.set(code, texts);
  }
  return texts;
}

/** One text by its "group.key" name. */
export function text(code: string, key: string): string {
  const [group, name] = key.split(".") as [string, string];
  const value = catalogue(code)[group]?.[name];
  if (value === undefined) throw new Error(`no text ${key} in ${code}`);
  return value;
}

/** The text content of the page (not innerText: CSS upper-casing must not hide a text). */
export function pageText(browser: Browser): Promise<string> {
  return browser.execute(() => document.body.textContent ?? "");
}

export function currentHash(browser: Browser): Promise<string> {
  return browser.execute(() => window.location.hash);
}

/** Waits until the address's hash is `hash`; fails with `why`. */
export async function expectHash(
  browser: Browser,
  hash: string,
  why: string,
): Promise<void> {
  await eventually(
    () => currentHash(browser),
    (h) => h === hash,
    why,
  );
}

/** Waits until every one of `texts` is on the page; fails naming the ones missing. */
export async function expectTexts(
  browser: Browser,
  texts: string[],
  where: string,
): Promise<void> {
  let missing: string[] = [];
  try {
    await eventually(
      async () => {
        const page = await pageText(browser);
        missing = texts.filter((t) => !page.includes(t));
        return missing;
      },
      (m) => m.length === 0,
      where,
    );
  } catch {
    throw new Error(
      `${where}: expected the texts ${JSON.stringify(missing)} on the page; it shows:\n${await pageText(browser)}`,
    );
  }
}

export type Element = Awaited<ReturnType<Browser["$"]>>;

/**
 * Waits until the first element that matches `selector` is shown (or only present, or gone) and
 * returns it. Each probe finds the element afresh: WebKitWebDriver may answer a find or a check
 * with "stale element" while the page re-renders, and that is retried until the deadline.
 */
export async function waitForElement(
  browser: Browser,
  selector: string,
  what: string,
  {
    state = "shown",
    ms = 10000,
  }: { state?: "shown" | "present" | "gone"; ms?: number } = {},
): Promise<Element> {
  // A probe answers the element, or what it found instead (kept short for the failure message).
  const found = await eventually<Element | "absent" | "hidden" | "present">(
    async () => {
      const element = await browser.$(selector);
      const present = await element.isExisting();
      if (state === "gone") return present ? "present" : element;
      if (!present) return "absent";
      return state === "present" || (await element.isDisplayed())
        ? element
        : "hidden";
    },
    (probe) => typeof probe !== "string",
    `expected ${what} (${selector}) to be ${state}`,
    ms,
  );
  return found as Element;
}

/** Clicks the first element that matches `selector` once it is shown. */
export async function clickWhenShown(
  browser: Browser,
  selector: string,
  what: string,
): Promise<void> {
  // A re-render between finding the element and clicking it leaves a stale handle: find it again.
  await eventually(
    async () => {
      const element = await waitForElement(browser, selector, what);
      // Rows deep in a scrolling list are not brought into view by the driver itself.
      await browser.execute(
        (e: HTMLElement) => e.scrollIntoView({ block: "center" }),
        element as unknown as HTMLElement,
      );
      // WebKitWebDriver refuses some buttons of a scrolled popover list as "not interactable"
      // although they are shown and on top; the page's own click reaches the same handler.
      if (await element.isClickable()) await element.click();
      else
        await browser.execute(
          (e: HTMLElement) => e.click(),
          element as unknown as HTMLElement,
        );
      return true;
    },
    (clicked) => clicked,
    `clicking ${what} (${selector})`,
  );
}

export function localStorageItem(
  browser: Browser,
  key: string,
): Promise<string | null> {
  return browser.execute((k: string) => window.localStorage.getItem(k), key);
}

/** The navigation entries of the header and the rail, in their order. */
export const navigationKeys = [
  "home.home",
  "home.biography",
  "home.sermon",
  "home.church",
  "home.hymns",
  "home.photos",
  "home.videos",
];

/** The landing page's eight flags, in their order. */
export const landingFlags = [
  "English",
  "Français",
  "Español",
  "Português",
  "中文",
  "हिन्दी",
  "العربية",
  "فارسی",
];
