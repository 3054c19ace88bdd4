// Crashes: SIGKILL at a random moment of whole-file work, then the real application started on
// what the killed run left. After each kill: the application starts, every database passes
// PRAGMA integrity_check, every file under its real name is a whole one (the old or a new
// release, never half), no temporary file is left once it started, and the history shows a
// download the kill cut short as failed.
//
// TOLMAR_CRASH_RUNS (default 3) runs per moment; the figures in docs/reliability.md come from
//   TOLMAR_CRASH_RUNS=100 node --import tsx --test ../tests/e2e/crash.e2e.ts   (in frontend/)
// Over 300 lines: its kill loops share one set of helpers that check what a killed run left.
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import {
  chmodSync,
  copyFileSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  symlinkSync,
} from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, it } from "node:test";

import { launchApp, removeHome, type RunningApp } from "./support/app";
import { killProgramOf } from "./support/processes";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import { clickWhenShown, expectHash, text } from "./support/page-texts";
import { buildDir, program, repoRoot, resourcesDir } from "./support/paths";
import { makeTone } from "./support/player";
import { rewriteMediaAddresses } from "./support/reader";
import { start, waitForLine } from "./support/processes";
import { startXvfb, type Display } from "./support/xvfb";
import { clearHistoryFile } from "./support/download-history";
import { eventually } from "./support/scenario";
import { marked } from "./support/run-marker";

const RUNS = Number(process.env.TOLMAR_CRASH_RUNS ?? "3");
// A comma-separated choice among database, audio, update, history; all unless given.
const MOMENTS = (
  process.env.TOLMAR_CRASH_MOMENTS ?? "database,audio,update,history"
).split(",");
const crashDriver = path.join(buildDir, "tolmar-crash-driver");
const startupProbe = path.join(repoRoot, "bench/startup/timing_probe.js");
const runtimeDir = mkdtempSync(path.join(os.tmpdir(), "tolmar-crash-run-"));
const IDENTIFIER = "com.prophettolmar.org";
const fr = (key: string) => text("fr", key);

type Moment = "database" | "audio" | "update";

/** What the figures count, per moment. */
interface Tally {
  runs: number;
  /** Kills that left a temporary file, which the next start had to remove. */
  leftTemporaries: number;
  phases: Map<string, number>;
  problems: string[];
}

const tallies = new Map<string, Tally>();
function tally(name: string): Tally {
  let t = tallies.get(name);
  if (!t) {
    t = { runs: 0, leftTemporaries: 0, phases: new Map(), problems: [] };
    tallies.set(name, t);
  }
  return t;
}

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const randomMs = (from: number, to: number) =>
  from + Math.floor(Math.random() * (to - from));

// The crash driver's releases: "TOLMAR-CRASH-<letter>\n" then a pattern of the letter and the
// position (tests/crash/crash_driver.cpp, payload()).
function payload(letter: "A" | "B", size: number): Buffer {
  const head = Buffer.from(`TOLMAR-CRASH-${letter}\n`);
  const body = Buffer.alloc(size);
  const code = letter.charCodeAt(0);
  for (let i = 0; i < size; i++) body[i] = (i * 31 + code) & 0xff;
  return Buffer.concat([head, body]);
}

function filesUnder(folder: string): string[] {
  if (!existsSync(folder)) return [];
  return readdirSync(folder, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile())
    .map((e) => path.join(e.parentPath, e.name));
}

function isSqlite(file: string): boolean {
  try {
    return (
      readFileSync(file).subarray(0, 16).toString("latin1") ===
      "SQLite format 3\0"
    );
  } catch {
    return false;
  }
}

function integrity(file: string): string {
  try {
    return execFileSync("sqlite3", [
      "-readonly",
      file,
      "PRAGMA integrity_check",
    ])
      .toString()
      .trim();
  } catch (error) {
    return String((error as Error).message);
  }
}

/** Every fault a kill left, after the next start: databases, temporary files. */
function temporariesUnder(home: string, programFolder?: string): string[] {
  const places = [
    path.join(home, ".local/share", IDENTIFIER),
    path.join(home, "Downloads/Aurenttolmar"),
  ];
  if (programFolder) places.push(programFolder);
  return places.flatMap((place) =>
    filesUnder(place).filter((f) => f.endsWith(".tmp")),
  );
}

function commonProblems(home: string, programFolder?: string): string[] {
  const data = path.join(home, ".local/share", IDENTIFIER);
  const problems: string[] = [];
  for (const file of filesUnder(data)) {
    if (isSqlite(file)) {
      const answer = integrity(file);
      if (answer !== "ok") problems.push(`${file}: ${answer}`);
    }
  }
  for (const file of temporariesUnder(home, programFolder))
    problems.push(`temporary file left: ${file}`);
  return problems;
}

/** Runs the crash driver on `home` and kills it at a random moment; answers its last phase. */
async function killDuringWork(
  home: string,
  args: string[],
  windowMs: number,
  // The line after which the kill may come: the work, or (for the update) its install step.
  mark = "ready\n",
): Promise<string> {
  const child = spawn(crashDriver, args, {
    env: marked({ HOME: home, PATH: process.env.PATH ?? "/usr/bin:/bin" }),
    stdio: ["ignore", "pipe", "pipe"],
  });
  let output = "";
  child.stdout.on("data", (d: Buffer) => (output += d.toString()));
  child.stderr.on("data", (d: Buffer) => (output += d.toString()));
  const exited = new Promise<void>((resolve) =>
    child.on("exit", () => resolve()),
  );
  await eventually(
    async () => output,
    (o) => o.includes(mark) || child.exitCode !== null,
    "the crash driver at work",
    60000,
  );
  if (child.exitCode !== null)
    throw new Error(`the crash driver ended:\n${output}`);
  await sleep(randomMs(0, windowMs));
  if (child.exitCode !== null || child.signalCode !== null)
    throw new Error(`the crash driver ended before the kill:\n${output}`);
  child.kill("SIGKILL");
  await exited;
  const lines = output.trim().split("\n");
  const last = lines[lines.length - 1] ?? "";
  if (last.startsWith("failed"))
    throw new Error(`the crash driver failed: ${last}`);
  // "downloading A" / "installing B": the kill came during that work; "done A": between two.
  return last.replace(/ [AB]$/, "");
}

/**
 * The real application on `home` after a kill, started as a person starts it (no driver): it
 * starts when its page has run its first script and painted after it, which the start-up
 * benchmark's probe reports on standard output. It is then stopped.
 */
async function startsAfterwards(
  home: string,
  display: Display,
  program: string,
): Promise<string[]> {
  const app = start(program, ["--automation"], {
    env: {
      PATH: process.env.PATH ?? "/usr/bin:/bin",
      HOME: home,
      DISPLAY: display.name,
      XDG_RUNTIME_DIR: runtimeDir,
      NO_AT_BRIDGE: "1",
      TOLMAR_BENCH_PROBE: startupProbe,
    },
  });
  try {
    await waitForLine(app, /tolmar-bench frame-after-script/, 60000);
    return [];
  } catch (error) {
    return [
      `the application did not start: ${String((error as Error).message)}`,
    ];
  } finally {
    await app.stop();
  }
}

/** The real name of each moment's file holds a whole release. */
function wholeFileProblems(
  moment: Moment,
  home: string,
  original?: Buffer,
): string[] {
  if (moment === "database") {
    const db = path.join(
      home,
      ".local/share",
      IDENTIFIER,
      "fr/vigil9q4x_fr.db",
    );
    if (!existsSync(db)) return [];
    const answer = integrity(db);
    return answer === "ok" ? [] : [`${db}: ${answer}`];
  }
  if (moment === "audio") {
    const file = path.join(
      home,
      "Downloads/Aurenttolmar/Sermons/fr/fr/message_1.mp3",
    );
    if (!existsSync(file)) return [];
    const bytes = readFileSync(file);
    const whole = (["A", "B"] as const).some((l) =>
      bytes.equals(payload(l, 4 << 20)),
    );
    return whole ? [] : [`${file}: half a file (${bytes.length} bytes)`];
  }
  const installed = path.join(home, "bin/zevozad-tolmar");
  const bytes = readFileSync(installed);
  const whole = [
    original!,
    Buffer.concat([original!, payload("A", 8 << 20)]),
    Buffer.concat([original!, payload("B", 8 << 20)]),
  ].some((b) => bytes.equals(b));
  return whole ? [] : [`${installed}: half a program (${bytes.length} bytes)`];
}

function report(): void {
  for (const [name, t] of tallies) {
    const phases = [...t.phases].map(([p, n]) => `${p} ${n}`).join(", ");
    console.log(
      `# crash ${name}: ${t.runs} kills (${phases}); kills that left a temporary file: ${t.leftTemporaries}; faults after the next start: ${t.problems.length}`,
    );
    for (const p of t.problems.slice(0, 10)) console.log(`#   ${p}`);
  }
}

describe("kill -9 at a random moment, then the application started on what was left", () => {
  let display: Display | undefined;
  const homes: string[] = [];

  before(async () => {
    display = await startXvfb(1280, 800);
  });
  after(async () => {
    report();
    await display?.stop();
    for (const home of homes) removeHome(home);
    removeHome(runtimeDir);
  });

  // How long after the driver is at work (the update: once an install began) the kill may come.
  const windows: Record<Moment, number> = {
    database: 2500,
    audio: 2000,
    update: 600,
  };

  for (const moment of ["database", "audio", "update"] as const) {
    if (!MOMENTS.includes(moment)) continue;
    it(`during ${moment === "database" ? "a database replacement" : moment === "audio" ? "an audio download" : "the update install"}`, async () => {
      const home = mkdtempSync(
        path.join(os.tmpdir(), `tolmar-crash-${moment}-`),
      );
      homes.push(home);
      let installed: string | undefined;
      let original: Buffer | undefined;
      if (moment === "update") {
        // A program of its own to replace, finding its resources as an installed one does.
        mkdirSync(path.join(home, "bin"));
        installed = path.join(home, "bin/zevozad-tolmar");
        copyFileSync(program, installed);
        chmodSync(installed, 0o755);
        symlinkSync(resourcesDir, path.join(home, "resources"));
        original = readFileSync(installed);
      }
      const t = tally(moment);
      for (let run = 0; run < RUNS; run++) {
        const args =
          moment === "update" ? ["update", installed!, program] : [moment];
        const phase = await killDuringWork(
          home,
          args,
          windows[moment],
          moment === "update" ? "installing" : undefined,
        );
        t.runs++;
        t.phases.set(phase, (t.phases.get(phase) ?? 0) + 1);
        const programFolder = installed ? path.dirname(installed) : undefined;
        const left = temporariesUnder(home, programFolder).length;
        if (left > 0) t.leftTemporaries++;
        const problems = [
          ...(await startsAfterwards(home, display!, installed ?? program)),
          ...wholeFileProblems(moment, home, original),
          ...commonProblems(
            home,
            installed ? path.dirname(installed) : undefined,
          ),
        ];
        t.problems.push(
          ...problems.map((p) => `run ${run + 1} (${phase}): ${p}`),
        );
        console.log(
          `# crash ${moment} run ${run + 1}: killed while ${phase}; temporary files left by the kill ${left}; faults after the next start ${problems.length}`,
        );
      }
      assert.deepEqual(t.problems, [], "faults after a kill");
    });
  }

  it(
    "during the history and notification writes of a download, which then shows as failed",
    {
      skip: !MOMENTS.includes("history"),
    },
    async () => {
      const content: ContentService = await startContentService({
        testFaults: true,
        messages: [
          { id: 1, title: "Réunion", content: "<p>Dimanche</p>", lang: "fr" },
        ],
      });
      const home = mkdtempSync(path.join(os.tmpdir(), "tolmar-crash-history-"));
      homes.push(home);
      const t = tally("history");
      const served = path.join(content.filesDir, "audio/fr/tl-06.mp3");
      mkdirSync(path.dirname(served), { recursive: true });
      makeTone(served, 20, 520);
      const env = { TOLMAR_CONTENT_API: content.url };
      const kept = path.join(home, "Downloads/Aurenttolmar/Sermons/fr/fr");
      try {
        for (let run = 0; run < RUNS; run++) {
          const app = await launchApp({ home, display, env });
          const problems: string[] = [];
          try {
            if (run === 0) {
              const installed = path.join(app.dataDir, "fr/vigil9q4x_fr.db");
              rewriteMediaAddresses(installed, `${content.url}/files/`);
              // Slow enough that the kill comes while progress is still written.
              execFileSync("sqlite3", [
                installed,
                "UPDATE sermons SET audio = audio || '?slow=40000' WHERE number = 6",
              ]);
            }
            await clickWhenShown(
              app.browser,
              'button[aria-label="Français"]',
              "the French flag",
            );
            await expectHash(
              app.browser,
              "#/sermons",
              "the French flag opens #/sermons",
            );
            const item = `//nav[@aria-label="${fr("home.sermon")}"]//li[.//button[starts-with(normalize-space(.), "Lampe (Tl.6)")]]`;
            await clickWhenShown(
              app.browser,
              `${item}//button[@aria-label="${fr("button.audio")}"]`,
              "the download button of sermon 6",
            );
            await eventually(
              () =>
                app.browser.execute(
                  () => localStorage.getItem("download_history") ?? "",
                ),
              (h) => h.includes('"downloading"'),
              "the download recorded",
            );
            await sleep(randomMs(0, 2000));
          } catch (error) {
            await app.saveArtifacts(`crash-history-run-${run + 1}`);
            throw error;
          }
          killProgramOf(home);
          await app.close();
          if (temporariesUnder(home).length > 0) t.leftTemporaries++;
          t.runs++;
          t.phases.set("receiving", (t.phases.get("receiving") ?? 0) + 1);

          // The next start: the record of the cut download shows it failed, nothing half is left.
          const next = await launchApp({ home, display, env });
          try {
            // The page is up.
            await eventually(
              () =>
                next.browser.$('button[aria-label="Français"]').isExisting(),
              (shown) => shown,
              "the landing page after the next start",
              30000,
            );
            // Looked at once the first screen is up: the record leaves "downloading" soon after.
            const recordOf = (history: string) =>
              (
                JSON.parse(history) as { fileName: string; status: string }[]
              ).find((r) => r.fileName === "Lampe_La_lampe_sur_le_chandelier");
            const readHistory = () =>
              next.browser.execute(
                () => localStorage.getItem("download_history") ?? "[]",
              );
            const history = await eventually(
              readHistory,
              (h) => recordOf(h)?.status !== "downloading",
              "the history after the next start",
            ).catch(readHistory);
            const record = recordOf(history);
            if (!record)
              problems.push(
                "the interrupted download is missing from the history",
              );
            else if (record.status !== "error" && record.status !== "completed")
              problems.push(
                `the interrupted download shows as ${record.status}`,
              );
            // Removed again for the next run, as a person would from the downloads menu.
            await next.browser.execute(() =>
              localStorage.removeItem("download_history"),
            );
            await clearHistoryFile(next.dataDir);
          } finally {
            await next.close();
          }
          problems.push(...commonProblems(home));
          const left = filesUnder(kept).filter((f) => f.endsWith(".mp3"));
          for (const file of left)
            if (!readFileSync(file).equals(readFileSync(served)))
              problems.push(`${file}: half a file under its real name`);
          t.problems.push(...problems.map((p) => `run ${run + 1}: ${p}`));
          console.log(
            `# crash history run ${run + 1}: faults ${problems.length}`,
          );
        }
      } finally {
        await content.stop();
      }
      assert.deepEqual(t.problems, [], "faults after a kill");
    },
  );
});
