// Pictures of the landing page and the frame, light and dark, at two screen sizes, for the
// documentation. Not a test: run it by hand after a build.
//   cd frontend && TOLMAR_BUILD_DIR=../build-lead npx tsx ../tests/e2e/support/take-screenshots.ts
import { mkdirSync } from "node:fs";
import path from "node:path";

import { forEachScreen } from "./app-with-content";
import { repoRoot } from "./paths";
import { eventually } from "./scenario";
import { shootWindow } from "./window-shot";

const outDir = path.join(repoRoot, "docs/screenshots");
const sizes = [
  { width: 1920, height: 1080 },
  { width: 1024, height: 700 },
];

async function main() {
  mkdirSync(outDir, { recursive: true });
  await forEachScreen(sizes, async (app, size, width) => {
    const { browser } = app;
    const shoot = (page: string, theme: string) =>
      shootWindow(app, path.join(outDir, `${page}-${size}-${theme}.png`));
    const goTo = async (hash: string, ready: string) => {
      await browser.execute((h: string) => (window.location.hash = h), hash);
      await eventually(
        () =>
          browser.execute(
            (s: string) => document.querySelector(s) !== null,
            ready,
          ),
        (v) => v,
        `${hash} shown`,
      );
    };
    await goTo("#/landing", "section ul li button");
    await shoot("landing", "light");
    await goTo("#/sermons", 'button[aria-label="Toggle theme"]');
    await shoot("frame", "light");
    await browser.$('button[aria-label="Toggle theme"]').click();
    await eventually(
      () =>
        browser.execute(() =>
          document.documentElement.classList.contains("dark"),
        ),
      (v) => v,
      "the dark theme",
    );
    await shoot("frame", "dark");
    await goTo("#/landing", "section ul li button");
    await shoot("landing", "dark");
  });
}

await main();
