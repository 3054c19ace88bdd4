// The player bar and the downloads menu from outside, pressed with the real pointer (WebDriver
// pointer actions): a track started from the menu, the bar's buttons and its menus of choices.
import type { Browser } from "./app";
import { waitForElement } from "./page-texts";
import { pointerClickOn, pressWhenShown } from "./pointer";
import { eventually } from "./scenario";

export const bar = "section#player";

/** Opens the downloads menu with the pointer and presses play on the row of `title`. */
export async function playFromMenu(
  browser: Browser,
  title: string,
): Promise<void> {
  await pressWhenShown(
    browser,
    'header button[aria-label="Download"]',
    "the downloads menu",
  );
  const rows = await eventually(
    () =>
      browser.execute(() =>
        [...document.querySelectorAll('[data-testid="download-row"]')].map(
          (row) => row.querySelector("span")?.textContent ?? "",
        ),
      ),
    (titles) => titles.includes(title),
    `the downloads menu row of ${title}`,
  );
  await pressWhenShown(
    browser,
    `[data-testid="download-row"]:nth-of-type(${rows.indexOf(title) + 1}) button[aria-label="Play"]`,
    `play on ${title}`,
  );
}

/** Presses the bar's control named `name` with the pointer. */
export const press = (browser: Browser, name: string) =>
  pressWhenShown(browser, `${bar} button[aria-label="${name}"]`, name);

/** Opens the bar's menu whose name starts with `menu` and picks `choice` with the pointer. */
export async function choose(
  browser: Browser,
  menu: string,
  choice: string,
): Promise<void> {
  await pressWhenShown(
    browser,
    `${bar} button[aria-label^="${menu}"]`,
    `the ${menu} menu`,
  );
  const item = await eventually(
    async () => {
      for (const e of await browser.$$('[role="menuitemradio"]'))
        if ((await e.getText()) === choice) return e;
      return undefined;
    },
    (e) => e !== undefined,
    `the choice ${choice}`,
  );
  await pointerClickOn(browser, item!);
  await waitForElement(browser, '[role="menu"]', "the menu closed", {
    state: "gone",
  });
}

/** The accessible name of the bar's button whose name starts with `menu`. */
export const barName = (browser: Browser, menu: string) =>
  browser.execute(
    (selector: string) =>
      document.querySelector(selector)?.getAttribute("aria-label") ?? "",
    `${bar} button[aria-label^="${menu}"]`,
  );
