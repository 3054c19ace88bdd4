// Pictures of a 1024×700 screen with the player open (the reader and the hymns, in French) and of
// the reader in Arabic at both sizes, for the documentation. Not a test: run it by hand after a
// build.
//   cd frontend && npx tsx ../tests/e2e/support/take-small-screen-screenshots.ts
import { mkdirSync } from "node:fs";
import path from "node:path";

import type { RunningApp } from "./app";
import { startAppWithContent } from "./app-with-content";
import { clickWhenShown, expectHash, text, waitForElement } from "./page-texts";
import { repoRoot } from "./paths";
import { makeTone } from "./player";
import { rewriteMediaAddresses } from "./reader";
import { shootWindow } from "./window-shot";

const outDir = path.join(repoRoot, "docs/screenshots");
const BAND_TITLE = '[data-testid="reader-band"] h1';

async function goTo(app: RunningApp, hash: string): Promise<void> {
  await app.browser.execute((h: string) => {
    window.location.hash = h;
  }, hash);
  await expectHash(app.browser, hash, hash);
}

/** French, sermon 1 playing in the bar, the reader and the hymns. */
async function withPlayer(): Promise<void> {
  const run = await startAppWithContent({
    launch: { screen: { width: 1024, height: 700 } },
    prepare(content) {
      const file = path.join(content.filesDir, "audio/fr/tl-01.mp3");
      mkdirSync(path.dirname(file), { recursive: true });
      makeTone(file, 600, 440);
    },
    ready(app, content) {
      rewriteMediaAddresses(
        path.join(app.dataDir, "fr/vigil9q4x_fr.db"),
        `${content.url}/files/`,
      );
    },
  });
  try {
    const { app } = run;
    await clickWhenShown(
      app.browser,
      'button[aria-label="Français"]',
      "the French flag",
    );
    await waitForElement(app.browser, BAND_TITLE, "the reader");
    await clickWhenShown(
      app.browser,
      `[data-testid="reader-band"] button[aria-label^="${text("fr", "button.play")}"]`,
      "the band's play button",
    );
    await waitForElement(
      app.browser,
      "section.fixed.bottom-0",
      "the player bar",
    );
    await shootWindow(
      app,
      path.join(outDir, "reader-player-1024x700-light.png"),
    );
    await goTo(app, "#/hymns");
    await waitForElement(app.browser, "main table tbody tr td", "the hymns");
    await shootWindow(
      app,
      path.join(outDir, "hymns-player-1024x700-light.png"),
    );
  } finally {
    await run.stop();
  }
}

/** The Arabic flag, which fetches the Arabic database, and the reader. */
async function arabic(screen: {
  width: number;
  height: number;
}): Promise<void> {
  const run = await startAppWithContent({ launch: { screen } });
  try {
    const { app } = run;
    const ar = (key: string) => text("ar", key);
    await clickWhenShown(
      app.browser,
      'button[aria-label="العربية"]',
      "the Arabic flag",
    );
    await expectHash(app.browser, "#/sermons", "the sermons");
    // The flag fetches the Arabic database, its progress dialog closed once it is done.
    await clickWhenShown(
      app.browser,
      `//button[text()="${ar("button.close")}"]`,
      "the progress dialog's Close",
    );
    await waitForElement(app.browser, '[role="dialog"]', "the dialog", {
      state: "gone",
      ms: 30000,
    });
    await waitForElement(app.browser, BAND_TITLE, "the Arabic reader");
    await shootWindow(
      app,
      path.join(outDir, `reader-ar-${screen.width}x${screen.height}-light.png`),
    );
  } finally {
    await run.stop();
  }
}

mkdirSync(outDir, { recursive: true });
await withPlayer();
await arabic({ width: 1920, height: 1080 });
await arabic({ width: 1024, height: 700 });
