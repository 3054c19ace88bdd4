// Clicks as a user's mouse makes them: the pointer moves to a point of the window and presses
// there, so whatever lies on top at that point receives the click, as it would for a user.
import type { Browser } from "./app";
import { waitForElement } from "./page-texts";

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
