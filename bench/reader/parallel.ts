// The parallel view against the single view, on a generated database of sermons of 300 verses
// installed as fr-fr and, as a second language, the same database as en-en. Each run chooses a
// sermon not opened before (the query cache would answer a second visit) through the sermon
// number field and times, inside the page, from the moment the field's pause ends and the reader
// asks for the sermon (its loader appears) until verse 300 is painted — in the parallel view,
// until both columns' verse 300 are. Median of 7 each. Run after `make build`:
//   cd frontend && npx tsx ../bench/reader/parallel.ts
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import {
  launchApp,
  removeHome,
  type RunningApp,
} from "../../tests/e2e/support/app";
import { repoRoot } from "../../tests/e2e/support/paths";
import { clickWhenShown, text } from "../../tests/e2e/support/page-texts";
import { eventually } from "../../tests/e2e/support/scenario";
import { openFrenchReader } from "./french-reader";

const SERMONS = 40;
const VERSES = 300;
const SINGLE = [2, 3, 4, 5, 6, 7, 8];
const PARALLEL = [12, 13, 14, 15, 16, 17, 18];

const median = (xs: number[]) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)]! : NaN;
};

const work = mkdtempSync(path.join(os.tmpdir(), "tolmar-bench-parallel-"));
const large = path.join(work, "large.db");
execFileSync(
  "bash",
  [
    path.join(repoRoot, "tools/make-large-db/make-large-db.sh"),
    large,
    String(SERMONS),
    String(VERSES),
  ],
  { stdio: "ignore" },
);

interface Timing {
  ms?: number;
  failure?: string;
}

/**
 * Types sermon `n` into the navigator's number field; times from the reader's loader to every
 * `selectors` element in the document and two animation frames after.
 */
async function openSermon(
  app: RunningApp,
  n: number,
  selectors: string[],
): Promise<Timing> {
  return (await app.browser.executeAsync(
    (number: number, wanted: string[], done: (r: unknown) => void) => {
      const field = document.querySelector<HTMLInputElement>(
        'input[placeholder="N° Sermon"]',
      );
      if (!field) return done({ failure: "no sermon-number field" });
      let start = -1;
      const shown = () =>
        document
          .querySelector('[data-testid="reader-band"] h1')
          ?.textContent?.includes(`(Tl.${number})`) &&
        wanted.every((s) => document.querySelector(s) !== null);
      const observer = new MutationObserver(() => {
        if (start < 0 && document.querySelector('main [aria-busy="true"]'))
          start = performance.now();
        if (start < 0 || !shown()) return;
        observer.disconnect();
        requestAnimationFrame(() =>
          requestAnimationFrame(() => done({ ms: performance.now() - start })),
        );
      });
      observer.observe(document.querySelector("main")!, {
        childList: true,
        subtree: true,
      });
      setTimeout(() => {
        observer.disconnect();
        done({ failure: `sermon ${number} not shown after 30 s` });
      }, 30000);
      // React reads the field through its own value setter.
      const setter = Object.getOwnPropertyDescriptor(
        HTMLInputElement.prototype,
        "value",
      )!.set!;
      setter.call(field, String(number));
      field.dispatchEvent(new Event("input", { bubbles: true }));
    },
    n,
    selectors,
  )) as Timing;
}

async function measure(
  app: RunningApp,
  sermons: number[],
  selectors: string[],
): Promise<number[]> {
  const times: number[] = [];
  for (const n of sermons) {
    const timing = await openSermon(app, n, selectors);
    if (timing.failure !== undefined) throw new Error(timing.failure);
    times.push(timing.ms!);
  }
  return times;
}

const verse = (language: string) =>
  `article[aria-label="${language}, ${text("fr", "home.verset_num")} ${VERSES}"]`;

const app = await launchApp();
try {
  for (const [folder, name] of [
    ["fr", "vigil9q4x_fr.db"],
    ["en", "vigil9q4x_en.db"],
  ] as const) {
    mkdirSync(path.join(app.dataDir, folder), { recursive: true });
    copyFileSync(large, path.join(app.dataDir, folder, name));
  }
  await openFrenchReader(app, VERSES);
  const single = await measure(app, SINGLE, [
    `article[data-verse="${VERSES}"]`,
  ]);

  await clickWhenShown(
    app.browser,
    `button[aria-label="${text("fr", "parallel.second_language")}"]`,
    "the second-language switch",
  );
  await clickWhenShown(
    app.browser,
    '//*[@role="menuitemradio" and .="English"]',
    "English",
  );
  await eventually(
    () =>
      app.browser.execute(
        (s: string) => document.querySelector(s) !== null,
        verse("English"),
      ),
    (v) => v,
    "the parallel view",
    60000,
  );
  const parallel = await measure(app, PARALLEL, [
    verse("Français"),
    verse("English"),
  ]);

  const one = median(single);
  const two = median(parallel);
  console.log(
    `parallel view, query → both verses ${VERSES} painted (median of ${parallel.length}): ${two.toFixed(1)} ms`,
  );
  console.log(
    `single view, query → verse ${VERSES} painted (median of ${single.length}): ${one.toFixed(1)} ms`,
  );
  console.log(`parallel over single: ${(two / one).toFixed(2)} (goal ≤ 2)`);
  console.log(
    `runs: single ${single.map((t) => t.toFixed(0)).join(", ")}; parallel ${parallel.map((t) => t.toFixed(0)).join(", ")}`,
  );
} finally {
  await app.close();
  removeHome(app.home);
  rmSync(work, { recursive: true, force: true });
}
