// The first page of the sample sermon's PDF in each script (French, Russian, Chinese, Arabic,
// Hindi) and of a Chinese hymn's lyrics, exported by the real application and drawn with
// pdftoppm, for the documentation. Not a test: run it by hand after a build.
//   cd frontend && npx tsx ../tests/e2e/support/take-pdf-screenshots.ts
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import path from "node:path";

import { hymnPdfName } from "../../../frontend/features/hymns/pdf/export-hymn-pdf";
import { downloadLocation } from "../../../frontend/shared/lib/offline/download-paths";
import { sermonPdfName } from "../../../frontend/features/sermons/pdf/export-sermon-pdf";
import { startAppWithContent } from "./app-with-content";
import { repoRoot } from "./paths";
import { exportThroughPage, sampleSermon } from "./pdf-export";

const outDir = path.join(repoRoot, "docs/screenshots");

function draw(pdf: string, name: string): void {
  const out = path.join(outDir, name);
  execFileSync("pdftoppm", [
    "-png",
    "-r",
    "80",
    "-f",
    "1",
    "-l",
    "1",
    "-singlefile",
    pdf,
    out,
  ]);
  console.log(`${out}.png`);
}

const run = await startAppWithContent();
const { app } = run;
try {
  mkdirSync(outDir, { recursive: true });
  for (const locale of ["fr-fr", "ru-ru", "cn-zh", "sa-ar", "in-hi"]) {
    await exportThroughPage(app.browser, "sermon", locale, 1);
    const name = sermonPdfName(sampleSermon(locale, 1).chapter, locale);
    const { path: relative } = downloadLocation(locale, "Sermons", name, "pdf");
    draw(path.join(app.downloadsDir, relative), `pdf-sermon-${locale}`);
  }
  await exportThroughPage(app.browser, "hymn", "cn-zh", 601);
  const { path: relative } = downloadLocation(
    "cn-zh",
    "Hymns",
    hymnPdfName("早晨的光", "赞美诗"),
    "pdf",
  );
  draw(path.join(app.downloadsDir, relative), "pdf-hymn-cn-zh");
} finally {
  await run.stop();
}
