// Pictures of the hymns screen, its lyrics dialog and the biography, light and dark, at two
// screen sizes, for the documentation. Not a test: run it by hand after a build.
//   cd frontend && npx tsx ../tests/e2e/support/take-hymns-screenshots.ts
import { mkdirSync } from "node:fs";
import path from "node:path";

import { forEachScreen } from "./app-with-content";
import { clickWhenShown, expectHash, text } from "./page-texts";
import { repoRoot } from "./paths";
import { eventually } from "./scenario";
import { toggleTheme } from "./theme";
import { shootWindow } from "./window-shot";

const outDir = path.join(repoRoot, "docs/screenshots");
const sizes = [
  { width: 1920, height: 1080 },
  { width: 1024, height: 700 },
];
const en = (key: string) => text("en", key);

async function main() {
  mkdirSync(outDir, { recursive: true });
  await forEachScreen(sizes, async (app, size, width) => {
    const { browser } = app;
    const shoot = async (page: string, theme: string) => {
      // Opening the dialog may have scrolled the list; every picture starts from the top.
      if (page !== "lyrics") await browser.execute(() => window.scrollTo(0, 0));
      await shootWindow(app, path.join(outDir, `${page}-${size}-${theme}.png`));
    };
    const go = async (key: string, hash: string) => {
      await browser.execute((h: string) => {
        window.location.hash = h;
      }, hash);
      await expectHash(browser, hash, en(key));
    };
    const lyrics = async () => {
      await clickWhenShown(
        browser,
        `button[aria-label="${en("button.see_more")} Lève-toi, lumière du matin"]`,
        "the lyrics icon",
      );
      await eventually(
        () => browser.$('[data-testid="lyrics-dialog"] h2').getText(),
        (t) => t === "Cantiques de louange",
        "the dialog's album",
      );
    };
    const closeLyrics = () =>
      browser
        .$(
          `//*[@data-testid="lyrics-dialog"]//button[.="${en("button.close")}"]`,
        )
        .click();
    await clickWhenShown(
      browser,
      'button[aria-label="English"]',
      "the English flag",
    );
    await expectHash(browser, "#/sermons", "the sermons");
    await go("home.hymns", "#/hymns");
    await browser
      .$("main table tbody tr td")
      .waitForDisplayed({ timeout: 15000 });
    await shoot("hymns", "light");
    await lyrics();
    await shoot("lyrics", "light");
    await closeLyrics();
    await toggleTheme(app, true);
    await shoot("hymns", "dark");
    await lyrics();
    await shoot("lyrics", "dark");
    await closeLyrics();

    await go("home.biography", "#/biographies");
    await browser
      .$('[data-testid="biography-text"]')
      .waitForDisplayed({ timeout: 15000 });
    await shoot("biography", "dark");
    await toggleTheme(app, false);
    await shoot("biography", "light");
  });
}

await main();
