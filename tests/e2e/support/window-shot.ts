// A picture of the application's window as the X server shows it: WebKitWebDriver's own
// screenshot never answers on some pages (it hangs until the request times out).
import { execFileSync } from "node:child_process";

import type { RunningApp } from "./app";

export async function shootWindow(
  app: RunningApp,
  file: string,
): Promise<void> {
  // Let images decode and transitions end before the picture.
  await new Promise((r) => setTimeout(r, 800));
  const { x, y, width, height } = await app.browser.getWindowRect();
  execFileSync("import", [
    "-display",
    app.display.name,
    "-window",
    "root",
    "-crop",
    `${width}x${height}+${x}+${y}`,
    "+repage",
    file,
  ]);
  console.log(file);
}
