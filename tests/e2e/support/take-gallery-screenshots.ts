// Pictures of the photo gallery, the photo viewer, the video gallery and the assemblies
// directory in French, for the documentation. Not a test: run it by hand after a build.
//   cd frontend && npx tsx ../tests/e2e/support/take-gallery-screenshots.ts
import { mkdirSync } from "node:fs";
import path from "node:path";

import { startAppWithContent } from "./app-with-content";
import {
  drawPhotos,
  expectCaptions,
  openInFrench,
  rewritePhotoAddresses,
} from "./gallery";
import { clickWhenShown, expectHash, text } from "./page-texts";
import { repoRoot } from "./paths";
import { eventually } from "./scenario";
import { shootWindow } from "./window-shot";

const outDir = path.join(repoRoot, "docs/screenshots");
const size = "1920x1080";

async function main() {
  mkdirSync(outDir, { recursive: true });
  const run = await startAppWithContent({
    prepare: (content) => drawPhotos(content.filesDir, "fr", 27),
    ready: (app, content) =>
      rewritePhotoAddresses(
        path.join(app.dataDir, "fr/vigil9q4x_fr.db"),
        `${content.url}/files/`,
      ),
  });
  const { app } = run;
  const { browser } = app;
  const shoot = (page: string) =>
    shootWindow(app, path.join(outDir, `${page}-${size}-light.png`));
  try {
    await openInFrench(browser, "/photos");
    await eventually(
      () =>
        browser.execute(() =>
          Array.from(document.querySelectorAll("main article img")).map(
            (i) => (i as HTMLImageElement).naturalWidth,
          ),
        ),
      // A page of twelve, every one drawn (an empty page would pass "every").
      (widths) => widths.length === 12 && widths.every((w) => w > 0),
      "the pictures",
      30000,
    );
    await shoot("photos");

    await browser.$("main article button").click();
    const zoomIn = `[data-testid="photo-viewer"] button[aria-label="${text("fr", "button.zoom_in")}"]`;
    await clickWhenShown(browser, zoomIn, "zoom in");
    await clickWhenShown(browser, zoomIn, "zoom in");
    await shoot("photo-viewer");
    await browser.keys("Escape");

    await clickWhenShown(browser, 'a[href="#/videos"]', "the videos link");
    await expectHash(browser, "#/videos", "the videos screen");
    await expectCaptions(
      browser,
      text("fr", "button.see_more"),
      [
        "Inauguration",
        "École du dimanche",
        "Baptêmes de Pâques",
        "Ancienne liste",
        "La maison aux douze portes",
        "Annonce de la convention",
        "Chorale",
        "Les veilles de la nuit",
        "Prédications de 1985",
        "",
        "Vidéo retirée",
        "Témoignage d'une guérison",
      ],
      "the videos",
    );
    await shoot("videos");

    await clickWhenShown(
      browser,
      'a[href="#/assemblees"]',
      "the assemblies link",
    );
    await expectHash(browser, "#/assemblees", "the assemblies screen");
    await eventually(
      () =>
        browser.execute(
          () => document.querySelectorAll("main tbody tr").length,
        ),
      (n) => n === 4,
      "Kinshasa's assemblies",
    );
    await shoot("assemblies");
  } finally {
    await run.stop();
  }
}

await main();
