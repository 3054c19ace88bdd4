// The reader's own marks and the cost of drawing them: choosing a sermon with 200 highlights
// (one in each of its first 200 verses, the four colours in turn) against choosing one without,
// until its last verse is painted, in pairs so the machine's drift touches both alike. The marks
// go into the real user store through the host's import, then the page is reloaded so the reader
// reads them afresh. run.ts starts the application with the large database installed as fr-fr
// and calls measureMarks; the goal is at most 10 % more time from the reader's query.
import { execFileSync } from "node:child_process";
import { randomUUID } from "node:crypto";

import type { RunningApp } from "../../tests/e2e/support/app";
import { eventually } from "../../tests/e2e/support/scenario";

const HIGHLIGHTS = 200;
const GOAL = 1.1;
// Sermons not opened before in the run, plain and marked in turn; a marked one first, unmeasured,
// to see the marks arrive.
const WARM_UP = 50;
const PLAIN = [20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40];
const MARKED = [21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41];

export interface ChoiceTiming {
  toQueryMs: number;
  /** Until the verses are in the document (before layout and paint). */
  toDomMs?: number;
  totalMs: number;
  failure?: string;
}

const median = (xs: number[]) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)]! : NaN;
};

/** Up to `count` highlights of sermon `n`: the first words of each verse, by the database. */
function highlightsOf(database: string, n: number, count: number): unknown[] {
  const rows = JSON.parse(
    execFileSync("sqlite3", [
      "-json",
      database,
      `SELECT number, content FROM verses WHERE sermon_id = ${n} ORDER BY number LIMIT ${count}`,
    ]).toString(),
  ) as { number: number; content: string }[];
  const now = Date.now();
  return rows.map(({ number, content }) => {
    // The generated verses carry plain words and simple formatting only.
    const text = content.replace(/<br\s*\/?>/g, " ").replace(/<[^>]*>/g, "");
    const end = Math.min(24, text.length);
    return {
      id: randomUUID(),
      kind: "highlight",
      lang: "fr-fr",
      sermon: n,
      verse: number,
      start: 0,
      end,
      quote: text.slice(0, end),
      before: "",
      after: text.slice(end, end + 64),
      color: number % 4,
      note: null,
      placed: true,
      created: now,
      updated: now,
    };
  });
}

/** How many distinct marks the reader draws now. */
function drawnMarks(app: RunningApp): Promise<number> {
  return app.browser.execute(
    () =>
      new Set(
        [...document.querySelectorAll<HTMLElement>("mark[data-mark-id]")].map(
          (m) => m.dataset.markId,
        ),
      ).size,
  );
}

export async function measureMarks(
  app: RunningApp,
  database: string,
  chooseSermon: (app: RunningApp, n: number) => Promise<ChoiceTiming>,
): Promise<void> {
  const marks = [WARM_UP, ...MARKED].flatMap((n) =>
    highlightsOf(database, n, HIGHLIGHTS),
  );
  const imported = await app.invoke<{ added: number }>(
    "plugin:user|marks_import",
    { marks },
  );
  if (imported.added !== marks.length)
    throw new Error(`${imported.added} of ${marks.length} marks imported`);
  await app.browser.refresh();
  await eventually(
    () =>
      app.browser.execute(() => document.querySelectorAll("nav ul li").length),
    (n) => n >= 500,
    "the navigator after the reload",
    60000,
  );
  const drawnAfter = async (n: number) => {
    const timing = await chooseSermon(app, n);
    if (timing.failure) throw new Error(timing.failure);
    return timing;
  };
  await drawnAfter(WARM_UP);
  await eventually(
    () => drawnMarks(app),
    (count) => count === HIGHLIGHTS,
    "the warm-up sermon's highlights",
    20000,
  );
  const plain: number[] = [];
  const marked: number[] = [];
  const plainDom: number[] = [];
  const markedDom: number[] = [];
  for (let i = 0; i < PLAIN.length; i++) {
    const without = await drawnAfter(PLAIN[i]!);
    if ((await drawnMarks(app)) !== 0)
      throw new Error(`sermon ${PLAIN[i]} drew marks`);
    const withMarks = await drawnAfter(MARKED[i]!);
    const count = await drawnMarks(app);
    if (count !== HIGHLIGHTS)
      throw new Error(`sermon ${MARKED[i]} drew ${count} highlights`);
    plain.push(without.totalMs - without.toQueryMs);
    marked.push(withMarks.totalMs - withMarks.toQueryMs);
    plainDom.push(without.toDomMs! - without.toQueryMs);
    markedDom.push(withMarks.toDomMs! - withMarks.toQueryMs);
  }
  const ratio = median(marked) / median(plain);
  console.log(
    `choosing a sermon, from the reader's query until its last verse is painted (medians of ${plain.length} pairs):`,
  );
  console.log(`  without marks:            ${median(plain).toFixed(1)} ms`);
  console.log(
    `  with ${HIGHLIGHTS} highlights:    ${median(marked).toFixed(1)} ms`,
  );
  console.log(
    `  of which until the verses are in the document (before layout and paint): ${median(plainDom).toFixed(1)} ms without, ${median(markedDom).toFixed(1)} ms with`,
  );
  console.log(
    `  ratio: ×${ratio.toFixed(3)} (goal at most ×${GOAL}); pair by pair: ${marked.map((m, i) => `×${(m / plain[i]!).toFixed(2)}`).join(" ")}`,
  );
}
