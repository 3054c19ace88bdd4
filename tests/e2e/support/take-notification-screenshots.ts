// Pictures of the open notification panel with the sample messages, light and dark, for the
// documentation. Not a test: run it by hand after a build.
//   cd frontend && npx tsx ../tests/e2e/support/take-notification-screenshots.ts
import { mkdirSync } from "node:fs";
import path from "node:path";

import { sampleMessages } from "../../../tools/content-server/samples/messages.mjs";
import { startAppWithContent } from "./app-with-content";
import { clickWhenShown } from "./page-texts";
import { repoRoot } from "./paths";
import { eventually } from "./scenario";
import { shootWindow } from "./window-shot";

const outDir = path.join(repoRoot, "docs/screenshots");

async function main() {
  mkdirSync(outDir, { recursive: true });
  const run = await startAppWithContent({
    content: { messages: sampleMessages() },
  });
  const { app } = run;
  const { browser } = app;
  const openPanel = async () => {
    await clickWhenShown(
      browser,
      'header button[aria-label^="notifications ("]',
      "the bell",
    );
    await eventually(
      () =>
        browser.execute(
          () =>
            document.querySelectorAll('[data-testid="notification-row"]')
              .length,
        ),
      (n) => n > 0,
      "the panel's rows",
    );
  };
  try {
    await clickWhenShown(browser, 'button[aria-label="English"]', "English");
    await eventually(
      () =>
        browser.execute(
          () =>
            document.querySelector('[data-testid="notification-badge"]') !==
            null,
        ),
      (v) => v,
      "the bell's badge",
    );
    await openPanel();
    await shootWindow(
      app,
      path.join(outDir, "notifications-1920x1080-light.png"),
    );
    await browser.keys("Escape");
    await browser.$('button[aria-label="Toggle theme"]').click();
    await openPanel();
    await shootWindow(
      app,
      path.join(outDir, "notifications-1920x1080-dark.png"),
    );
  } finally {
    await run.stop();
  }
}

await main();
