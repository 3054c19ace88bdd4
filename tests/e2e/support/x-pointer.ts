// Presses the mouse through the X server itself (XTest, through the libXtst the desktop already
// has), for what WebDriver's pointer cannot press: the back and forward buttons (X buttons 8, 9).
import { execFileSync } from "node:child_process";

import type { Browser } from "./app";
import type { Point } from "./pointer";

const PRESS = `
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = x11.XOpenDisplay(sys.argv[1].encode())
if not display:
    sys.exit("cannot open the display " + sys.argv[1])
x, y, button = (int(a) for a in sys.argv[2:5])
xtst.XTestFakeMotionEvent(ctypes.c_void_p(display), -1, x, y, 0)
xtst.XTestFakeButtonEvent(ctypes.c_void_p(display), button, True, 0)
xtst.XTestFakeButtonEvent(ctypes.c_void_p(display), button, False, 0)
x11.XFlush(ctypes.c_void_p(display))
x11.XCloseDisplay(ctypes.c_void_p(display))
`;

/** Where a point of the page lies on the screen. */
export function screenPoint(browser: Browser, point: Point): Promise<Point> {
  return browser.execute(
    ({ x, y }: Point) => ({
      x: Math.round(
        window.screenX + (window.outerWidth - window.innerWidth) + x,
      ),
      y: Math.round(
        window.screenY + (window.outerHeight - window.innerHeight) + y,
      ),
    }),
    point,
  );
}

/** Presses and releases X button `button` at `point` of the page on display `display`. */
export async function xButtonAt(
  browser: Browser,
  display: string,
  point: Point,
  button: number,
): Promise<void> {
  const onScreen = await screenPoint(browser, point);
  execFileSync("python3", [
    "-c",
    PRESS,
    display,
    String(onScreen.x),
    String(onScreen.y),
    String(button),
  ]);
}
