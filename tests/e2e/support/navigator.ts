// The sermon navigator as the French tests read it: the first line of each listed sermon.
import { execFileSync } from "node:child_process";
import path from "node:path";

import type { Browser } from "./app";
import { text } from "./page-texts";
import { resourcesDir } from "./paths";

export const FRENCH_NAVIGATOR = `nav[aria-label="${text("fr", "home.sermon")}"]`;

/** Active French sermons of the sample as the navigator's first lines show them, by number. */
export function frenchSermonLines(): string[] {
  const out = execFileSync("sqlite3", [
    path.join(resourcesDir, "fr/vigil9q4x_fr.db"),
    "SELECT chapter || ' (Tl.' || number || ')' FROM sermons WHERE is_active = 1 ORDER BY number",
  ]).toString();
  return out.trim().split("\n");
}

/** The first line of each sermon the French navigator lists now, in its order. */
export function navigatorLines(browser: Browser): Promise<string[]> {
  return browser.execute(
    (nav: string) =>
      [...document.querySelectorAll(`${nav} li > button`)].map(
        (b) => b.firstElementChild?.firstElementChild?.textContent ?? "",
      ),
    FRENCH_NAVIGATOR,
  );
}
