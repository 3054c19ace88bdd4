// Clicks as a user's mouse makes them, through WebDriver pointer actions: the press goes through
// the view's own hit testing (scrollbars, overlays, whatever lies on top), unlike a click made by
// script.
import type { Browser } from "./app";
import { expectHash, waitForElement, type Element } from "./page-texts";
import { eventually } from "./scenario";

export interface Point {
  x: number;
  y: number;
}

/** The centre of the element `selector` finds, scrolled into view, in window coordinates. */
export async function centreOf(
  browser: Browser,
  selector: string,
  what: string,
): Promise<Point> {
  const element = await waitForElement(browser, selector, what);
  return browser.execute(
    (e: HTMLElement) => {
      e.scrollIntoView({ block: "center" });
      const r = e.getBoundingClientRect();
      return {
        x: Math.round(r.left + r.width / 2),
        y: Math.round(r.top + r.height / 2),
      };
    },
    element as unknown as HTMLElement,
  );
}

/** The element on top at `point`, described by its tag, text and address. */
export function topmostAt(browser: Browser, point: Point): Promise<string> {
  return browser.execute(({ x, y }: Point) => {
    const e = document.elementFromPoint(x, y);
    if (!e) return "nothing";
    const href = e.closest("a")?.getAttribute("href");
    return `<${e.localName}>${(e.textContent ?? "").trim().slice(0, 40)}${href ? ` href=${href}` : ""}`;
  }, point);
}

/** Presses and releases the mouse's main button at `point`. */
export async function pointerClickAt(
  browser: Browser,
  point: Point,
): Promise<void> {
  await browser
    .action("pointer", { parameters: { pointerType: "mouse" } })
    .move({ origin: "viewport", x: point.x, y: point.y })
    .down()
    .up()
    .perform();
}

/** A mouse click at the centre of the element `selector` finds. */
export async function pointerClick(
  browser: Browser,
  selector: string,
  what: string,
): Promise<Point> {
  const point = await centreOf(browser, selector, what);
  await pointerClickAt(browser, point);
  return point;
}

/** Moves the pointer to the middle of `element` (scrolled into view first) and presses there. */
export async function pointerClickOn(
  browser: Browser,
  element: Element,
): Promise<void> {
  await browser.execute(
    (e: HTMLElement) => e.scrollIntoView({ block: "nearest" }),
    element as unknown as HTMLElement,
  );
  await browser
    .action("pointer")
    .move({ origin: element })
    .down()
    .up()
    .perform();
}

/** Where an element lies in the window, and whether it is what sits on top at its middle. */
export interface Placement {
  top: number;
  bottom: number;
  left: number;
  right: number;
  onTop: boolean;
}

export function placementOf(
  browser: Browser,
  element: Element,
): Promise<Placement> {
  return browser.execute(
    (e: HTMLElement) => {
      const r = e.getBoundingClientRect();
      const hit = document.elementFromPoint(
        (r.left + r.right) / 2,
        (r.top + r.bottom) / 2,
      );
      return {
        top: r.top,
        bottom: r.bottom,
        left: r.left,
        right: r.right,
        onTop: hit !== null && (e === hit || e.contains(hit)),
      };
    },
    element as unknown as HTMLElement,
  );
}

/** The top of the player bar in the window, or the window's height while no bar is shown. */
export function playerBarTop(browser: Browser): Promise<number> {
  return browser.execute(() => {
    const bar = document.querySelector("section.fixed.bottom-0");
    const rect = bar?.getBoundingClientRect();
    return rect && rect.height > 0 ? rect.top : window.innerHeight;
  });
}

/**
 * Presses the first element that matches `selector` with the pointer, once it is shown. A
 * re-render between finding it and pressing leaves a handle the driver no longer knows (it then
 * refuses the whole action, nothing pressed): it is found again and pressed then.
 */
export async function pressWhenShown(
  browser: Browser,
  selector: string,
  what: string,
): Promise<void> {
  await eventually(
    async () => {
      await pointerClickOn(
        browser,
        await waitForElement(browser, selector, what),
      );
      return true;
    },
    (pressed) => pressed,
    `pressing ${what} (${selector})`,
  );
}

/** Presses the landing page's English flag with the pointer: the frame opens on #/sermons. */
export async function enterInEnglish(browser: Browser): Promise<void> {
  await pressWhenShown(
    browser,
    'button[aria-label="English"]',
    "the English flag",
  );
  await expectHash(browser, "#/sermons", "the English flag opens #/sermons");
}
