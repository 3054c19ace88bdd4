// The navigator's text size slider, moved with the keyboard as a person does.
import type { Browser } from "./app";
import { text, waitForElement } from "./page-texts";

/** Focuses the slider in the sidebar's navigator and presses the right arrow `steps` times. */
export async function raiseTextSize(
  browser: Browser,
  code: string,
  steps: number,
): Promise<void> {
  const slider = await waitForElement(
    browser,
    `nav[aria-label="${text(code, "home.sermon")}"] input[type="range"]`,
    "the text-size slider",
  );
  await browser.execute(
    (e: HTMLElement) => e.focus(),
    slider as unknown as HTMLElement,
  );
  await press(browser, "ArrowRight", steps);
}

/** Presses `key` `times` times, one action each: repeats within one action are not all seen. */
export async function press(
  browser: Browser,
  key: string,
  times: number,
): Promise<void> {
  for (let i = 0; i < times; i++) await browser.keys([key]);
}

/** The computed font size of the first element matching `selector`, in pixels. */
export function fontSizeOf(
  browser: Browser,
  selector: string,
): Promise<number> {
  return browser.execute((s: string) => {
    const e = document.querySelector(s);
    return e ? Number.parseFloat(getComputedStyle(e).fontSize) : 0;
  }, selector);
}
