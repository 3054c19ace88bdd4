// Reader benchmark on a generated database of 1,000 sermons × 300 verses installed as fr-fr:
// choosing a sermon in the navigator until its last verse is painted, against painting the same
// verses from a JSON literal; the verse search from keystroke to hits painted, against the same
// LIKE query in the sqlite3 program; and the navigator's 500 items. Run after `make build`:
//   cd frontend && npx tsx ../bench/reader/run.ts
// Over 300 lines: each measurement beside its floor, against one running application.
import { execFileSync } from "node:child_process";
import {
  copyFileSync,
  existsSync,
  mkdtempSync,
  rmSync,
  statSync,
} from "node:fs";
import os from "node:os";
import path from "node:path";

import {
  launchApp,
  removeHome,
  type RunningApp,
} from "../../tests/e2e/support/app";
import { repoRoot } from "../../tests/e2e/support/paths";
import { text } from "../../tests/e2e/support/page-texts";
import { eventually } from "../../tests/e2e/support/scenario";
import { measureMarks } from "./marks";
import { openFrenchReader } from "./french-reader";

const SERMONS = 1000;
const VERSES = 300;
// Sermons never opened before in the run (the query cache would answer a second visit).
const CHOSEN = [2, 3, 4, 5, 6, 7, 8];
// Three-letter words of the generated text (43,000 to 84,000 hits each), and longer texts of
// about 42,500 hits; each searched once for the same reason.
const WORDS = ["coq", "foi", "lum", "ber", "sem", "ven", "nui"];
const LONG_WORDS = [
  "fondations",
  "ondation",
  "fondatio",
  "ndations",
  "dations",
];
// Keystroke (after the pause) → first hits painted.
const SEARCH_GOAL_MS = 30;
const SEARCH_DELAY_MS = 300;
// Parts to measure, from the command line ("reader", "search", "navigator", "marks"); all by
// default.
const parts = new Set(
  process.argv.slice(2).length
    ? process.argv.slice(2)
    : ["reader", "search", "navigator", "marks"],
);

const FIND_VERSES =
  "SELECT v.id, v.sermon_id, v.number, v.title, v.content, v.verse_links, s.is_active, " +
  "s.number as sermon_number FROM verses v INNER JOIN sermons s ON v.sermon_id = s.id " +
  "WHERE s.is_active = 1 AND (v.title LIKE ? OR v.content LIKE ?) ORDER BY v.id DESC";
// The dialog's first page through the verse index, as the page asks it.
const FIRST_PAGE =
  "SELECT v.id, v.sermon_id, v.number, v.title, v.content, v.verse_links, s.is_active, " +
  "s.number as sermon_number FROM trigrams.verse_trigrams t INNER JOIN verses v ON v.id = t.rowid " +
  "INNER JOIN sermons s ON v.sermon_id = s.id WHERE verse_trigrams MATCH trigram_match(?) AND " +
  "s.is_active = 1 AND (v.title LIKE ? OR v.content LIKE ?) ORDER BY t.rowid DESC LIMIT 50 OFFSET 0";
const SERMON_VERSES =
  "SELECT verses.*, concordances.num_verset, concordances.num_pred, concordances.concordance " +
  "FROM verses LEFT JOIN concordances ON verses.number = concordances.num_verset " +
  "AND concordances.num_pred = ? WHERE verses.sermon_id = ?";

const median = (xs: number[]) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)]! : NaN;
};
const ms = (x: number) => `${x.toFixed(1)} ms`;

const work = mkdtempSync(path.join(os.tmpdir(), "tolmar-bench-reader-"));
const large = path.join(work, "vigil9q4x_fr.db");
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

/** The sqlite3 program's own time for the verse search of `word` (output thrown away), median of 5. */
function cliSearchMs(word: string): number {
  const sql = FIND_VERSES.replace(/\?/g, `'%${word}%'`);
  const script = Array.from(
    { length: 5 },
    () => `.once /dev/null\n${sql};`,
  ).join("\n");
  const out = execFileSync("sqlite3", [large], {
    input: `.timer on\n${script}\n`,
  }).toString();
  const times = [...out.matchAll(/Run Time: real ([\d.]+)/g)].map(
    (m) => Number(m[1]) * 1000,
  );
  return median(times);
}

function cliCount(word: string): number {
  const sql = FIND_VERSES.replace(/\?/g, `'%${word}%'`);
  return Number(
    execFileSync("sqlite3", [
      large,
      `SELECT count(*) FROM (${sql})`,
    ]).toString(),
  );
}

/** Verses of sermon `n` as the reader shows them, for the JSON literal. */
function versesOf(n: number): string {
  return execFileSync("sqlite3", [
    "-json",
    large,
    `SELECT number, title, content FROM verses WHERE sermon_id = ${n} ORDER BY number`,
  ]).toString();
}

interface Timing {
  toQueryMs: number;
  /** Until the verses are in the document (before layout and paint). */
  toDomMs?: number;
  totalMs: number;
  failure?: string;
}

/** Clicks the navigator's item of sermon `n`; times the reader until verse 300 is painted. */
async function chooseSermon(app: RunningApp, n: number): Promise<Timing> {
  return (await app.browser.executeAsync(
    (number: number, last: number, done: (r: unknown) => void) => {
      const items = [...document.querySelectorAll("nav button")];
      const item = items.find((b) =>
        b.textContent?.includes(`(Tl.${number})`),
      ) as HTMLButtonElement | undefined;
      if (!item)
        return done({ failure: `no navigator item for sermon ${number}` });
      const painted = () =>
        new Promise<number>((resolve) =>
          requestAnimationFrame(() =>
            requestAnimationFrame(() => resolve(performance.now())),
          ),
        );
      let toQuery = -1;
      const start = performance.now();
      const shown = () =>
        document
          .querySelector('[data-testid="reader-band"] h1')
          ?.textContent?.includes(`(Tl.${number})`) &&
        document.querySelector(`article[data-verse="${last}"]`) !== null;
      const observer = new MutationObserver(() => {
        if (toQuery < 0 && document.querySelector('main [aria-busy="true"]'))
          toQuery = performance.now() - start;
        if (!shown()) return;
        observer.disconnect();
        const inDocument = performance.now() - start;
        void painted().then((end) =>
          done({
            toQueryMs: toQuery,
            toDomMs: inDocument,
            totalMs: end - start,
          }),
        );
      });
      observer.observe(document.querySelector("main")!, {
        childList: true,
        subtree: true,
      });
      setTimeout(() => {
        observer.disconnect();
        done({ failure: `sermon ${number} not shown after 20 s` });
      }, 20000);
      item.click();
    },
    n,
    VERSES,
  )) as Timing;
}

/** Paints the verses from a JSON literal into the page, as plain DOM: the floor. */
async function paintLiteral(app: RunningApp, literal: string): Promise<number> {
  return (await app.browser.executeAsync(
    (json: string, done: (r: number) => void) => {
      const start = performance.now();
      const verses = JSON.parse(json) as {
        number: number;
        title: string | null;
        content: string;
      }[];
      const list = document.createElement("ol");
      list.style.cssText =
        "position:fixed;inset:0;overflow:hidden;background:white;z-index:100";
      list.innerHTML = verses
        .map(
          (v) =>
            `<li><article aria-label="${v.number}">${v.title ? `<h2>${v.title}</h2>` : ""}` +
            `<p><span>${v.number}</span> <span>${v.content}</span></p></article></li>`,
        )
        .join("");
      document.body.append(list);
      requestAnimationFrame(() =>
        requestAnimationFrame(() => {
          const elapsed = performance.now() - start;
          list.remove();
          done(elapsed);
        }),
      );
    },
    literal,
  )) as number;
}

/** The data layer's two queries of a sermon, through the bridge as the page makes them. */
async function sermonQueriesMs(
  app: RunningApp,
  db: string,
  n: number,
): Promise<number> {
  return (await app.browser.executeAsync(
    (
      handle: string,
      number: number,
      versesSql: string,
      done: (r: number) => void,
    ) => {
      const w = window as unknown as {
        webkit: {
          messageHandlers: {
            ipc: { postMessage(m: unknown): Promise<unknown> };
          };
        };
        __TOLMAR_BRIDGE_TOKEN__: string;
      };
      const call = (cmd: string, args: unknown) =>
        w.webkit.messageHandlers.ipc.postMessage({
          cmd,
          args,
          token: w.__TOLMAR_BRIDGE_TOKEN__,
        });
      void (async () => {
        await call("plugin:sql|load", { db: handle });
        const start = performance.now();
        await call("plugin:sql|select", {
          db: handle,
          query: "SELECT * FROM sermons WHERE number = ? ORDER BY id DESC",
          values: [String(number)],
        });
        await call("plugin:sql|select", {
          db: handle,
          query: versesSql,
          values: [number, number],
        });
        done(performance.now() - start);
      })();
    },
    db,
    n,
    SERMON_VERSES,
  )) as number;
}

/** Types `word` into the open verse search; times it until its hits are painted. */
async function searchVerses(
  app: RunningApp,
  word: string,
): Promise<SearchTiming> {
  return (await app.browser.executeAsync(
    (typed: string, done: (r: unknown) => void) => {
      const field = document.querySelector(
        '[role="dialog"] input',
      ) as HTMLInputElement | null;
      if (!field) return done({ failure: "no verse search field" });
      const setValue = Object.getOwnPropertyDescriptor(
        HTMLInputElement.prototype,
        "value",
      )!.set!;
      const type = (value: string) => {
        setValue.call(field, value);
        field.dispatchEvent(new Event("input", { bubbles: true }));
      };
      const hitsShown = () =>
        [...document.querySelectorAll('[data-testid="verse-hits"] mark')].some(
          (m) => m.textContent?.toLowerCase() === typed,
        );
      const status = () =>
        document.querySelector('[role="dialog"] [role="status"]')
          ?.textContent ?? "";
      performance.clearMarks("verse-search-asked");
      performance.clearMarks("verse-search-answered");
      const markAt = (name: string) =>
        performance.getEntriesByName(name, "mark").at(-1)?.startTime ?? NaN;
      const start = performance.now();
      const observer = new MutationObserver(() => {
        if (!hitsShown()) return;
        observer.disconnect();
        const inDom = performance.now();
        // The frame that draws them: its paint follows its animation-frame callbacks in the
        // same task, so a message posted from one is handled once that paint is done.
        requestAnimationFrame(() => {
          const after = new MessageChannel();
          after.port1.onmessage = () =>
            done({
              toQueryMs: -1,
              totalMs: performance.now() - start,
              hits: Number.parseInt(status(), 10),
              askedMs: markAt("verse-search-asked") - start,
              answeredMs: markAt("verse-search-answered") - start,
              inDomMs: inDom - start,
            });
          after.port2.postMessage(null);
        });
      });
      observer.observe(document.querySelector('[role="dialog"]')!, {
        childList: true,
        subtree: true,
        characterData: true,
      });
      setTimeout(() => {
        observer.disconnect();
        done({ failure: `no hits for ${typed} after 30 s` });
      }, 30000);
      type(typed);
    },
    word,
  )) as SearchTiming;
}

/** From the keystroke: the page asks for the first page, has its answer, shows it, paints it. */
type SearchTiming = Timing & {
  hits: number;
  askedMs: number;
  answeredMs: number;
  inDomMs: number;
};

/** The hits list as it is painted now, to be painted again as plain markup. */
async function hitsMarkup(app: RunningApp): Promise<string> {
  return (await app.browser.execute(
    () => document.querySelector('[data-testid="verse-hits"]')?.outerHTML ?? "",
  )) as string;
}

/**
 * Floors of "painted": `markup` (one line of text, or the hits list as the search drew it) added
 * to the open dialog from a timer, until the frame that draws it is done, timed as the search is.
 */
async function frameAloneMs(
  app: RunningApp,
  markup = "<p>frame</p>",
): Promise<number> {
  return (await app.browser.executeAsync(
    (html: string, done: (ms: number) => void) => {
      setTimeout(() => {
        const start = performance.now();
        const line = document.createElement("div");
        line.innerHTML = html;
        document.querySelector('[role="dialog"]')!.append(line);
        requestAnimationFrame(() => {
          const after = new MessageChannel();
          after.port1.onmessage = () => {
            line.remove();
            done(performance.now() - start);
          };
          after.port2.postMessage(null);
        });
      }, 50);
    },
    markup,
  )) as number;
}

/** A verse search query through the bridge: the whole LIKE scan, or `sql` with `values`. */
async function bridgeSearchMs(
  app: RunningApp,
  db: string,
  word: string,
  sql = FIND_VERSES,
  values = [`%${word}%`, `%${word}%`],
): Promise<number> {
  return (await app.browser.executeAsync(
    (
      handle: string,
      sql: string,
      values: unknown[],
      done: (r: number) => void,
    ) => {
      const w = window as unknown as {
        webkit: {
          messageHandlers: {
            ipc: { postMessage(m: unknown): Promise<unknown> };
          };
        };
        __TOLMAR_BRIDGE_TOKEN__: string;
      };
      const call = (cmd: string, args: unknown) =>
        w.webkit.messageHandlers.ipc.postMessage({
          cmd,
          args,
          token: w.__TOLMAR_BRIDGE_TOKEN__,
        });
      void (async () => {
        await call("plugin:sql|load", { db: handle });
        const start = performance.now();
        const answer = await call("plugin:sql|select", {
          db: handle,
          query: sql,
          values,
        });
        if (typeof answer === "string") JSON.parse(answer);
        done(performance.now() - start);
      })().catch(() => done(NaN));
    },
    db,
    sql,
    values,
  )) as number;
}

async function clearSearch(app: RunningApp): Promise<void> {
  await app.browser.execute(() => {
    const field = document.querySelector(
      '[role="dialog"] input',
    ) as HTMLInputElement;
    Object.getOwnPropertyDescriptor(
      HTMLInputElement.prototype,
      "value",
    )!.set!.call(field, "");
    field.dispatchEvent(new Event("input", { bubbles: true }));
  });
  await eventually(
    () =>
      app.browser.execute(
        () => document.querySelectorAll('[data-testid="verse-hits"]').length,
      ),
    // No list at all: the last text's hits, which stay while the next is asked, are gone.
    (n) => n === 0,
    "the verse search emptied",
  );
}

const app = await launchApp();
try {
  const installed = path.join(app.dataDir, "fr/vigil9q4x_fr.db");
  copyFileSync(large, installed);
  const indexStart = performance.now();
  const handle = `sqlite:${installed}`;
  await openFrenchReader(app, VERSES);
  await eventually(
    () =>
      app.browser.execute(() => document.querySelectorAll("nav ul li").length),
    (n) => n >= 500,
    "the navigator's 500 items",
    60000,
  );

  // The host builds the verse index once the database is first used; the search is measured
  // with it, as a reader finds it after the first minute.
  const index = `${installed}.trigrams`;
  await eventually(
    () => Promise.resolve(existsSync(index)),
    (v) => v,
    "the verse index",
    600000,
  );
  console.log(
    `verse index: built ${((performance.now() - indexStart) / 1000).toFixed(1)} s after the database's first use, ` +
      `${(statSync(index).size / 2 ** 20).toFixed(1)} MiB beside a ${(statSync(installed).size / 2 ** 20).toFixed(1)} MiB database`,
  );

  if (parts.has("reader")) await measureReader(app, handle);
  if (parts.has("search")) await measureSearch(app, handle);
  if (parts.has("navigator")) await measureNavigatorPart(app);
  if (parts.has("marks")) await measureMarks(app, large, chooseSermon);
} finally {
  await app.close();
  removeHome(app.home);
  rmSync(work, { recursive: true, force: true });
}

async function measureReader(app: RunningApp, handle: string): Promise<void> {
  const reader: {
    total: number;
    fromQuery: number;
    toDom: number;
    floor: number;
    queries: number;
  }[] = [];
  for (const n of CHOSEN) {
    const timing = await chooseSermon(app, n);
    if (timing.failure) throw new Error(timing.failure);
    const floor = await paintLiteral(app, versesOf(n));
    const queries = await sermonQueriesMs(app, handle, n);
    reader.push({
      total: timing.totalMs,
      fromQuery: timing.totalMs - timing.toQueryMs,
      toDom: timing.toDomMs! - timing.toQueryMs,
      floor,
      queries,
    });
  }
  const readerFromQuery = median(reader.map((r) => r.fromQuery));
  const floor = median(reader.map((r) => r.floor));
  console.log(
    `choosing a sermon item → verse ${VERSES} painted (median of ${reader.length}):`,
  );
  console.log(
    `  from the click:                        ${ms(median(reader.map((r) => r.total)))}`,
  );
  console.log(
    `  from the reader's query (after the navigator's 300 ms): ${ms(readerFromQuery)}`,
  );
  console.log(
    `  the same ${VERSES} verses painted from a JSON literal: ${ms(floor)}`,
  );
  console.log(
    `  ratio (from the query / literal): ×${(readerFromQuery / floor).toFixed(2)}`,
  );
  console.log(
    `  of which the sermon's two queries through the bridge: ${ms(median(reader.map((r) => r.queries)))}`,
  );
  console.log(
    `  from the query until the verses are in the document: ${ms(median(reader.map((r) => r.toDom)))}`,
  );
}

async function measureSearch(app: RunningApp, handle: string): Promise<void> {
  await app.browser
    .$(
      `header button[aria-haspopup="dialog"][aria-label="${text("fr", "button.search")}"]`,
    )
    .click();
  await app.browser
    .$('[role="dialog"] input')
    .waitForDisplayed({ timeout: 10000 });
  const search: {
    word: string;
    hits: number;
    total: number;
    cli: number;
    bridge: number;
    firstPage: number;
    timing: SearchTiming;
  }[] = [];
  const frames: number[] = [];
  const drawn: number[] = [];
  for (const word of [...WORDS, ...LONG_WORDS]) {
    await clearSearch(app);
    frames.push(await frameAloneMs(app));
    const timing = await searchVerses(app, word);
    if (timing.failure) throw new Error(timing.failure);
    const markup = await hitsMarkup(app);
    await clearSearch(app);
    drawn.push(await frameAloneMs(app, markup));
    search.push({
      word,
      hits: cliCount(word),
      total: timing.totalMs,
      timing,
      cli: cliSearchMs(word),
      bridge: await bridgeSearchMs(app, handle, word),
      firstPage: await bridgeSearchMs(app, handle, word, FIRST_PAGE, [
        word,
        `%${word}%`,
        `%${word}%`,
      ]),
    });
  }
  console.log(
    `verse search, keystroke → hits painted (median of ${search.length} words):`,
  );
  for (const s of search)
    console.log(
      `  ${s.word}: ${s.hits} hits, ${ms(s.total)} (less the 300 ms pause: ${ms(s.total - SEARCH_DELAY_MS)}),` +
        ` sqlite3 ${ms(s.cli)}, through the bridge ${ms(s.bridge)}, first page through the index ${ms(s.firstPage)}`,
    );
  for (const [what, words] of [
    ["three letters", WORDS],
    ["longer texts", LONG_WORDS],
  ] as const) {
    const group = search.filter((s) =>
      (words as readonly string[]).includes(s.word),
    );
    const after = median(group.map((s) => s.total - SEARCH_DELAY_MS));
    console.log(
      `  ${what}: after the pause ${ms(after)} (median of ${group.length}), goal ≤ ${SEARCH_GOAL_MS} ms: ${after <= SEARCH_GOAL_MS ? "met" : "missed"}`,
    );
  }
  const stage = (f: (t: SearchTiming) => number) =>
    ms(median(search.map((s) => f(s.timing))));
  console.log(
    `  where it goes (medians): the pause to the first page asked ${stage((t) => t.askedMs - SEARCH_DELAY_MS)},` +
      ` the query through the bridge ${stage((t) => t.answeredMs - t.askedMs)},` +
      ` the answer to the hits in the page ${stage((t) => t.inDomMs - t.answeredMs)},` +
      ` to their paint ${stage((t) => t.totalMs - t.inDomMs)}`,
  );
  console.log(
    `  floors: a line of text added to the dialog until painted ${ms(median(frames))}; the same hits as plain markup until painted ${ms(median(drawn))} (medians of ${frames.length})`,
  );
  const total = median(search.map((s) => s.total));
  const cli = median(search.map((s) => s.cli));
  console.log(`  median: ${ms(total)}; sqlite3 program: ${ms(cli)}`);
  console.log(`  ratio with the pause: ×${(total / cli).toFixed(2)}`);
  console.log(
    `  ratio without the pause: ×${median(search.map((s) => (s.total - SEARCH_DELAY_MS) / s.cli)).toFixed(2)}`,
  );
  console.log(
    `  the whole LIKE query alone through the bridge (every hit, as before paging): ${ms(median(search.map((s) => s.bridge)))}`,
  );
  await app.browser.keys("Escape");
}

// The navigator, measured by its own module when it is there.
async function measureNavigatorPart(app: RunningApp): Promise<void> {
  const navigatorModule = path.join(
    path.dirname(new URL(import.meta.url).pathname),
    "navigator.ts",
  );
  if (existsSync(navigatorModule)) {
    const { measureNavigator } = (await import(navigatorModule)) as {
      measureNavigator(
        app: RunningApp,
      ): Promise<{ medianMs: number; runs: number }>;
    };
    const navigator = await measureNavigator(app);
    console.log(
      `navigator, route change → 500 items with their on-disk checks painted: ${ms(navigator.medianMs)} (median of ${navigator.runs})`,
    );
    console.log(
      `  the 500 items alone, before the on-disk answer: ${ms(navigator.itemsMedianMs)}`,
    );
  } else {
    console.log(
      "navigator: not measured (bench/reader/navigator.ts is absent)",
    );
  }
}
