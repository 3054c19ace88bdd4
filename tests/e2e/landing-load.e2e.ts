// What the landing page loads: the files the host served until the landing was painted (the
// start-up benchmark's probe says when, in the same output), and the source modules in them (from
// the build's own map), against what only later screens may bring.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { after, describe } from "node:test";

import { launchApp, removeHome, type RunningApp } from "./support/app";
import { text, waitForElement } from "./support/page-texts";
import { repoRoot } from "./support/paths";
import { eventually, scenario } from "./support/scenario";

// Modules that stay out of the landing page: the data layer and the query schemas, the sanitiser,
// the file-name rules, the PDF engine, the frame around the other screens, and what comes once the
// first screen has settled (the player's listening memory, media controls and sleep fade; the
// download history).
const settledOnly: [string, RegExp][] = [
  [
    "the player's later parts",
    /^shared\/lib\/player\/(listening-memory|page-listening-memory|use-media-session|sleep-fade)\./,
  ],
  [
    "the download history",
    /^shared\/lib\/offline\/(download-history|history-store)/,
  ],
];
const laterOnly: [string, RegExp][] = [
  ["the data layer", /^shared\/lib\/data\//],
  ["the query schemas (zod)", /^node_modules\/zod\//],
  ["the sermon queries", /^features\/sermons\/queries\//],
  ["transliteration", /^node_modules\/transliteration\//],
  ["the sanitiser", /^(node_modules\/dompurify\/|shared\/lib\/html\/)/],
  ["the PDF engine", /^(node_modules\/pdfmake\/|shared\/lib\/pdf\/)/],
  ["the frame", /^frame\/layout\/app-layout/],
];

const chunkModules: Record<string, string[]> = JSON.parse(
  readFileSync(
    path.join(repoRoot, "frontend/dist-meta/chunk-modules.json"),
    "utf8",
  ),
);

/** The scripts the host served in `output`, with the source modules each holds. */
function servedScripts(output: string) {
  return [...output.matchAll(/^tolmar-asset \/(\S+\.js) (\d+)$/gm)].map(
    ([, file, bytes]) => ({
      file: file!,
      bytes: Number(bytes),
      modules: chunkModules[file!] ?? [],
    }),
  );
}

/** The scripts served before the landing page was painted, in the output of one start. */
async function landingScripts(app: RunningApp) {
  const painted = "tolmar-bench landing-painted";
  const output = await eventually(
    async () => app.output(),
    (out) => out.includes(painted),
    "the probe's word that the landing page is painted",
  );
  return servedScripts(output.slice(0, output.indexOf(painted)));
}

const probeEnv = {
  TOLMAR_LOG_ASSETS: "1",
  TOLMAR_BENCH_PROBE: path.join(repoRoot, "bench/startup/timing_probe.js"),
};

function found(scripts: ReturnType<typeof servedScripts>, pattern: RegExp) {
  return scripts.flatMap((s) =>
    s.modules.filter((m) => pattern.test(m)).map((m) => `${m} (${s.file})`),
  );
}

describe("the landing page loads only what it shows", () => {
  let app: RunningApp | undefined;
  after(async () => {
    await app?.close();
    removeHome(app?.home ?? "");
  });

  scenario(
    "leaves the data layer, the sanitiser, the PDF engine and the frame for later screens",
    () => app,
    async () => {
      app = await launchApp({ env: probeEnv });
      const { browser } = app;
      const atLanding = await landingScripts(app);
      assert.ok(atLanding.length > 0, "the host names the files it serves");
      for (const [what, pattern] of [...laterOnly, ...settledOnly])
        assert.deepEqual(
          found(atLanding, pattern),
          [],
          `${what} at the landing page`,
        );
      const kib = atLanding.reduce((sum, s) => sum + s.bytes, 0) / 1024;
      console.log(
        `# landing page: ${atLanding.length} scripts, ${kib.toFixed(1)} KiB`,
      );

      // The same look sees them once a screen needs them: the reader, chosen with the mouse.
      const flag = await waitForElement(
        browser,
        '#landing-choose-language ~ ul button[aria-label="Français"]',
        "the French flag",
      );
      await browser
        .action("pointer")
        .move({ origin: flag })
        .down()
        .up()
        .perform();
      await waitForElement(browser, 'article[data-verse="1"]', "verse 1");
      const atReader = servedScripts(app.output());
      for (const [what, pattern] of laterOnly.filter(
        ([what]) => what !== "the PDF engine" && what !== "transliteration",
      ))
        assert.notDeepEqual(
          found(atReader, pattern),
          [],
          `${what} with the reader`,
        );
    },
  );

  // The catalogues: the landing page brings the stored language's alone (English, the fallback of
  // every text, comes with the others once it is up), and English when the stored one is none.
  const catalogueModules = (scripts: ReturnType<typeof servedScripts>) =>
    found(scripts, /^locales\/[a-z]+\.json$/).map((m) => m.split(" ")[0]);
  const heading = (running: RunningApp) =>
    eventually(
      () => running.browser.$("#landing-choose-language").getText(),
      (shown) => shown !== "",
      "the landing page's heading",
    );

  scenario(
    "in the language chosen before, brings that language's texts alone",
    () => app,
    async () => {
      const home = app!.home;
      await app!.close();
      app = await launchApp({ home, env: probeEnv });
      assert.deepEqual(catalogueModules(await landingScripts(app)), [
        "locales/fr.json",
      ]);
      assert.equal(await heading(app), text("fr", "home.choose_langue"));

      // Once it has settled English follows, and no other; a flag pointed at brings its own.
      const served = () => catalogueModules(servedScripts(app!.output()));
      await eventually(
        async () => served(),
        (modules) => modules.includes("locales/en.json"),
        "English once the landing page has settled",
      );
      await new Promise((r) => setTimeout(r, 1000));
      assert.deepEqual(served().sort(), ["locales/en.json", "locales/fr.json"]);
      const flag = await waitForElement(
        app.browser,
        '#landing-choose-language ~ ul button[aria-label="Español"]',
        "the Spanish flag",
      );
      await app.browser.action("pointer").move({ origin: flag }).perform();
      await eventually(
        async () => served(),
        (modules) => modules.includes("locales/es.json"),
        "the Spanish texts once its flag is pointed at",
      );
    },
  );

  scenario(
    "in English when the stored language has no catalogue",
    () => app,
    async () => {
      const home = app!.home;
      await app!.browser.execute(
        (key) =>
          localStorage.setItem(
            key,
            JSON.stringify({ name: "Klingon", lang: "xx-xx", tr: "xx" }),
          ),
        "defauttLangue",
      );
      await app!.close();
      app = await launchApp({ home, env: probeEnv });
      assert.deepEqual(catalogueModules(await landingScripts(app)), [
        "locales/en.json",
      ]);
      assert.equal(await heading(app), text("en", "home.choose_langue"));
    },
  );
});
