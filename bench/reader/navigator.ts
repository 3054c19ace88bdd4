// The sermon navigator's 500 items with their on-disk checks, from a route change to painted.
// Each run reloads the page on the landing page (no sidebar there, and an empty query cache
// after the reload), then moves to "#/sermons" and times, inside the page, until the 500 items
// and the orange icons of the kept recordings are painted. run.ts starts the application with
// the large database installed as fr-fr and calls measureNavigator.
import { execFileSync } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";

import { fileNameFromDisplayName } from "../../frontend/shared/lib/offline/file-names";
import type { RunningApp } from "../../tests/e2e/support/app";
import { eventually } from "../../tests/e2e/support/scenario";

const RUNS = 5;
const LISTED = 500;
// Recordings kept on disk among the listed sermons, the last listed one among them: its orange
// icon shows that the check has answered for the whole list.
const KEPT = 10;

export interface NavigatorFigure {
  medianMs: number;
  runs: number;
  /** Route change to the 500 items painted, before the on-disk answer. */
  itemsMedianMs: number;
}

const median = (xs: number[]) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)]! : NaN;
};

/** Puts a file under Downloads for KEPT of the listed sermons that have audio, the last one included. */
function keepRecordings(app: RunningApp): void {
  const rows = execFileSync("sqlite3", [
    "-json",
    path.join(app.dataDir, "fr/vigil9q4x_fr.db"),
    `SELECT chapter, title, audio FROM sermons WHERE is_active = 1 ORDER BY number LIMIT ${LISTED}`,
  ]).toString();
  const listed = JSON.parse(rows) as {
    chapter: string;
    title: string;
    audio: string | null;
  }[];
  const withAudio = listed.filter((s) => s.audio);
  const step = Math.floor(withAudio.length / KEPT);
  const chosen = withAudio
    .filter((_, i) => (withAudio.length - 1 - i) % step === 0)
    .slice(-KEPT);
  const folder = path.join(app.downloadsDir, "Aurenttolmar/Sermons/fr/fr");
  mkdirSync(folder, { recursive: true });
  for (const s of chosen) {
    const name = fileNameFromDisplayName(`${s.chapter} : ${s.title}`);
    writeFileSync(path.join(folder, `${name}.mp3`), "kept");
  }
}

async function landingAfterReload(app: RunningApp): Promise<void> {
  await app.browser.execute(() => {
    window.location.hash = "#/landing";
    window.location.reload();
  });
  await eventually(
    () =>
      app.browser.execute(
        () =>
          document.querySelector('button[aria-label="Français"]') !== null &&
          document.getElementById("initial-loader") === null &&
          document.querySelector('[data-testid="sidebar-panel"]') === null,
      ),
    (ready) => ready,
    "the landing page after a reload",
    30000,
  );
  // Let the start-up work (splash, refresh) settle before timing.
  await new Promise((r) => setTimeout(r, 1500));
}

export async function measureNavigator(
  app: RunningApp,
): Promise<NavigatorFigure> {
  keepRecordings(app);
  const totals: number[] = [];
  const items: number[] = [];
  for (let run = 0; run < RUNS; run++) {
    await landingAfterReload(app);
    const timing = (await app.browser.executeAsync(
      (listed: number, kept: number, done: (t: unknown) => void) => {
        const began = performance.now();
        let itemsAt = 0;
        const check = () => {
          const panel = document.querySelector(
            '[data-testid="sidebar-panel"] nav',
          );
          const count = panel?.querySelectorAll("li").length ?? 0;
          const orange =
            panel?.querySelectorAll("li svg.text-orange-500").length ?? 0;
          if (count === listed && itemsAt === 0) itemsAt = performance.now();
          if (count === listed && orange === kept) {
            // The next frame's callback runs once this state has been painted.
            requestAnimationFrame(() =>
              setTimeout(() =>
                done({
                  total: performance.now() - began,
                  items: itemsAt - began,
                }),
              ),
            );
            return;
          }
          if (performance.now() - began > 30000)
            done({ error: `${count} items, ${orange} kept` });
          else requestAnimationFrame(check);
        };
        window.location.hash = "#/sermons";
        requestAnimationFrame(check);
      },
      LISTED,
      KEPT,
    )) as { total: number; items: number } | { error: string };
    if ("error" in timing)
      throw new Error(`navigator run ${run + 1}: ${timing.error}`);
    totals.push(timing.total);
    items.push(timing.items);
  }
  return {
    medianMs: Number(median(totals).toFixed(1)),
    runs: totals.length,
    itemsMedianMs: Number(median(items).toFixed(1)),
  };
}
