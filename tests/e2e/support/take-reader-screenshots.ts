// Pictures of the sermon reader in French (search marks and a marked verse), light and dark, at
// two screen sizes, and of the verse search dialog, for the documentation. Not a test: run it by
// hand after a build.
//   cd frontend && npx tsx ../tests/e2e/support/take-reader-screenshots.ts
import { mkdirSync } from "node:fs";
import path from "node:path";

import { type RunningApp } from "./app";
import { forEachScreen } from "./app-with-content";
import { clickWhenShown, text } from "./page-texts";
import { repoRoot } from "./paths";
import { expectReaderTitle, markedVerses } from "./reader";
import { eventually } from "./scenario";
import { toggleTheme } from "./theme";
import { shootWindow } from "./window-shot";

const outDir = path.join(repoRoot, "docs/screenshots");
const sizes = [
  { width: 1920, height: 1080 },
  { width: 1024, height: 700 },
];

/** The verse search dialog of the header, with `search` typed and its hits listed. */
async function openVerseSearch(app: RunningApp, search: string): Promise<void> {
  const { browser } = app;
  await browser
    .$(
      `header button[aria-haspopup="dialog"][aria-label="${text("fr", "button.search")}"]`,
    )
    .click();
  const field = await browser.$('[role="dialog"] input');
  await field.waitForDisplayed({ timeout: 10000 });
  await field.setValue(search);
  await eventually(
    () =>
      browser.execute(
        () => document.querySelectorAll('[role="dialog"] mark').length,
      ),
    (n) => n > 0,
    "the verse search's hits",
  );
}

async function main() {
  mkdirSync(outDir, { recursive: true });
  await forEachScreen(sizes, async (app, size, width) => {
    const { browser } = app;
    const shoot = (page: string, theme: string) =>
      shootWindow(app, path.join(outDir, `${page}-${size}-${theme}.png`));
    await clickWhenShown(
      browser,
      'button[aria-label="Français"]',
      "the French flag",
    );
    await expectReaderTitle(
      browser,
      "Lumière (Tl.1) : La lumière qui ne s'éteint pas",
    );
    // "sem": verse 2 is the first to hold it (marked), verses 4 and 8 carry marks.
    await browser.$('[data-testid="reader-band"] input').setValue("sem");
    // Marked, and the smooth scroll to it ended: at 1024 × 700 the verse stops a few pixels off
    // the window's exact middle (below the sticky header), more than the tests' 2 px.
    await eventually(
      () => markedVerses(browser),
      (m) => m.length === 1 && m[0] === "2",
      "verse 2 marked alone",
    );
    let last = -1;
    await eventually(
      async () => {
        const y = await browser.execute(() => window.scrollY);
        const still = y === last;
        last = y;
        await new Promise((r) => setTimeout(r, 200));
        return still;
      },
      (still) => still,
      "the scroll to verse 2 ended",
    );
    await shoot("reader", "light");
    await toggleTheme(app, true, "fr");
    await shoot("reader", "dark");
    if (width === 1920) {
      await openVerseSearch(app, "lumière");
      await shoot("verse-search", "dark");
      await browser.keys("Escape");
      await toggleTheme(app, false, "fr");
      await openVerseSearch(app, "lumière");
      await shoot("verse-search", "light");
    }
  });
}

await main();
