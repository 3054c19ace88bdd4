// Runs every benchmark under bench/ one after the other and prints one table: what, our median,
// the floor or peer, the ratio, the goal and whether it is met. `make bench` runs it after the
// build. Each benchmark's own output is kept in the folder printed at the end.
// Over 300 lines: the one table of every benchmark's rows and goals.
import { spawn } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const build = process.env.TOLMAR_BUILD_DIR ?? path.join(root, "build");
const frontend = path.join(root, "frontend");
const logs = mkdtempSync(path.join(os.tmpdir(), "tolmar-bench-"));
const tsx = path.join(frontend, "node_modules/.bin/tsx");
const env = { ...process.env, TOLMAR_BUILD_DIR: build };

// Each benchmark with a run count that keeps the whole under about ten minutes on two cores, and
// the rows read from its output: [what, pattern, row from the match].
const benches = [
  {
    name: "startup",
    cmd: [
      "xvfb-run",
      "-a",
      "-s",
      "-screen 0 1920x1080x24",
      "node",
      "bench/startup/run.mjs",
      "5",
    ],
    rows: [
      [
        "start → first script",
        /first script\s+([\d.]+)\s+([\d.]+) ms/,
        ms(1.2),
      ],
      ["start → first paint", /first paint\s+([\d.]+)\s+([\d.]+) ms/, ms(1.3)],
      [
        "start → landing painted (floor: + 1000 ms splash)",
        /landing painted\s+([\d.]+)\s+([\d.]+) ms/,
        ms(1.2),
      ],
      [
        "start → reader with sermon 1 (French chosen before)",
        /reader with sermon 1 painted\s+([\d.]+)\s+([\d.]+) ms/,
        ms(1.3),
      ],
      [
        "process tree memory after start-up (PSS)",
        /process tree PSS\s+([\d.]+)\s+([\d.]+) MiB/,
        mib(1.3),
      ],
      // Private pages only: where the application and the bare window differ.
      [
        "process tree memory after start-up (USS)",
        /process tree USS\s+([\d.]+)\s+([\d.]+) MiB/,
        mib(1.3),
      ],
      [
        "script the landing page loads (uncompressed)",
        /landing page script\s+([\d.]+) KB/,
        (m) => limit(m[1], "KB", 400),
      ],
    ],
  },
  {
    name: "download",
    cmd: [path.join(build, "bench/download/download_bench"), "--runs", "3"],
    rows: [
      [
        "200 MiB download vs curl -o + fsync",
        /download_audio:\s+([\d.]+) s[\s\S]*curl -o, then fsync:\s+([\d.]+) s/,
        secs(1.25),
      ],
      [
        "download memory growth",
        /memory growth: ([\d.]+) MiB/,
        (m) => limit(m[1], "MiB", 32),
      ],
    ],
  },
  {
    name: "bridge",
    cwd: frontend,
    cmd: [tsx, "../bench/bridge/run.ts"],
    rows: [
      [
        "small JSON command vs bare postMessage",
        /bare postMessage[^:]*: (\d+) µs[\s\S]*?resolve_db_info\), per call: (\d+) µs/,
        (m) => ratioRow("µs", 1.5)([m[0], m[2], m[1]]),
      ],
      [
        "select of 500 sermon rows (data layer, arrays)",
        /data layer's client[^:]*: ([\d.]+) ms; service as JSON \(arrays\): ([\d.]+) ms/,
        ms(2),
      ],
      [
        "select of 500 sermon rows (arrays over ipc://)",
        /byte transport \(ipc:\/\/\), parsed: ([\d.]+) ms/,
        (m) => ms(2)([m[0], m[1], arraysService.exec(m.input)?.[1]]),
      ],
      [
        "select of 500 sermon rows (objects form)",
        /rows as objects: through the bridge, parsed: ([\d.]+) ms; service as JSON: ([\d.]+) ms/,
        ms(2),
      ],
      [
        "50 MiB read through the byte transport",
        /read_file through ipc:\/\/: \d+ ms → ([\d.]+) MiB\/s/,
        (m) => atLeast(m[1], disk.exec(m.input)?.[1], 0.5),
      ],
      [
        "50 MiB write through the byte transport",
        /write_file through the upload address: \d+ ms → ([\d.]+) MiB\/s/,
        (m) => atLeast(m[1], disk.exec(m.input)?.[1], 0.5),
      ],
    ],
  },
  {
    name: "memory",
    cwd: frontend,
    cmd: [tsx, "../bench/memory/run.ts"],
    rows: [
      [
        "memory growth, 200 sermons + 100 searches (PSS)",
        /memory growth \(PSS\): (-?[\d.]+) MiB/,
        (m) => limit(m[1], "MiB", 30),
      ],
      [
        "memory growth, 200 sermons + 100 searches (USS)",
        /memory growth \(PSS\)[^\n]*private \(USS\) (-?[\d.]+) MiB/,
        (m) => limit(m[1], "MiB", 30),
      ],
      [
        "memory growth, 200 sermons + 100 searches (anonymous)",
        /memory growth \(PSS\)[^\n]*anonymous (-?[\d.]+) MiB/,
        (m) => limit(m[1], "MiB", 30),
      ],
    ],
  },
  {
    name: "reader",
    cwd: frontend,
    cmd: [tsx, "../bench/reader/run.ts"],
    rows: [
      [
        "sermon query → verse 300 painted",
        /from the reader's query[^:]*: ([\d.]+) ms[\s\S]*JSON literal: ([\d.]+) ms/,
        ms(1.5),
      ],
      [
        "verse search, 3 letters (after the pause)",
        /three letters: after the pause (-?[\d.]+) ms/,
        (m) => limit(m[1], "ms", 30),
      ],
      [
        "verse search, ~42,500 hits (after the pause)",
        /longer texts: after the pause (-?[\d.]+) ms/,
        (m) => limit(m[1], "ms", 30),
      ],
      [
        "verse search by form: single word (after the pause)",
        /verse search by form[\s\S]*?  single word: (-?[\d.]+) ms/,
        (m) => limit(m[1], "ms", 30),
      ],
      [
        "verse search by form: accent-free (after the pause)",
        /verse search by form[\s\S]*?  accent-free: (-?[\d.]+) ms/,
        (m) => limit(m[1], "ms", 30),
      ],
      [
        "verse search by form: capitals, accent-free (after the pause)",
        /verse search by form[\s\S]*?  capitals, accent-free: (-?[\d.]+) ms/,
        (m) => limit(m[1], "ms", 30),
      ],
      [
        "verse search by form: phrase (after the pause)",
        /verse search by form[\s\S]*?  phrase: (-?[\d.]+) ms/,
        (m) => limit(m[1], "ms", 30),
      ],
      [
        "verse search by form: several words (after the pause)",
        /verse search by form[\s\S]*?  several words: (-?[\d.]+) ms/,
        (m) => limit(m[1], "ms", 30),
      ],
      [
        "verse search by form: words in another order (after the pause)",
        /verse search by form[\s\S]*?  words in another order: (-?[\d.]+) ms/,
        (m) => limit(m[1], "ms", 30),
      ],
      [
        "verse search by form: exact accents (after the pause)",
        /verse search by form[\s\S]*?  exact accents: (-?[\d.]+) ms/,
        (m) => limit(m[1], "ms", 30),
      ],
      [
        "verse search by form: about 42,500 hits (after the pause)",
        /verse search by form[\s\S]*?  about 42,500 hits: (-?[\d.]+) ms/,
        (m) => limit(m[1], "ms", 30),
      ],
      [
        "verse search, every form (median of 40, after the pause)",
        /median of all \d+ searches: (-?[\d.]+) ms/,
        (m) => limit(m[1], "ms", 30),
      ],
      [
        "verse index build",
        /verse index: built ([\d.]+) s[^,]*, ([\d.]+) MiB/,
        (m) => ({ ours: `${m[1]} s, ${m[2]} MiB`, goal: "reported" }),
      ],
      [
        "navigator, 500 items with disk checks",
        /navigator, route change[^:]*: ([\d.]+) ms[\s\S]*alone, before the on-disk answer: ([\d.]+) ms/,
        ms(1.5),
      ],
      [
        "sermon with 200 highlights → verse 300 painted, against none",
        /without marks:\s+([\d.]+) ms\s+with 200 highlights:\s+([\d.]+) ms/,
        (m) => ms(1.1)([m[0], m[2], m[1]]),
      ],
    ],
  },
  {
    name: "parallel",
    cwd: frontend,
    cmd: [tsx, "../bench/reader/parallel.ts"],
    rows: [
      [
        "parallel view of 300 verses painted, against the single view",
        /parallel view, query[^:]*: ([\d.]+) ms[\s\S]*single view, query[^:]*: ([\d.]+) ms/,
        ms(2),
      ],
    ],
  },
  {
    name: "pdf",
    cwd: frontend,
    // Only the 300-verse sermons feed rows.
    cmd: [tsx, "../bench/pdf/run.ts", "3", "300"],
    rows: [
      [
        "PDF, 300 verses, Latin (click → file)",
        /"script":"Latin"[^}]*"verses":300[^}]*"clickToFileMsMedian":([\d.]+)/,
        (m) => ({ ours: `${m[1]} ms`, goal: "reported" }),
      ],
      [
        "PDF, 300 verses, Cyrillic (click → file)",
        /"script":"Cyrillic"[^}]*"verses":300[^}]*"clickToFileMsMedian":([\d.]+)/,
        (m) => ({ ours: `${m[1]} ms`, goal: "reported" }),
      ],
    ],
  },
  {
    name: "player",
    cwd: frontend,
    cmd: [tsx, "../bench/player/run.ts"],
    rows: [
      [
        "kept sermon click → sound",
        /"startMsMedian":([\d.]+)/,
        (m) => limit(m[1], "ms", 300),
      ],
      ["seek error", /"seekErrorMaxS":([\d.]+)/, (m) => limit(m[1], "s", 0.05)],
    ],
  },
];

function ratioRow(unit, goal, scale = 1) {
  return (m) => {
    const ours = Number(m[1]) / scale;
    const floor = Number(m[2]) / scale;
    const ratio = ours / floor;
    const digits = unit === "s" ? 3 : 1;
    return {
      ours: `${ours.toFixed(digits)} ${unit}`,
      floor: `${floor.toFixed(digits)} ${unit}`,
      ratio: `×${ratio.toFixed(2)}`,
      goal: `≤ ×${goal}`,
      pass: ratio <= goal,
    };
  };
}
function ms(goal) {
  return ratioRow("ms", goal);
}
function mib(goal) {
  return ratioRow("MiB", goal);
}
function secs(goal) {
  return ratioRow("s", goal);
}
// The SQL service's own time for the 500 rows as arrays, in C++.
const arraysService = /service as JSON \(arrays\): ([\d.]+) ms/;
// The host alone reading the bridge benchmark's 50 MiB from disk: the byte transport's floor.
const disk = /reading the same 50 MiB from disk[^:]*: \d+ ms → ([\d.]+) MiB\/s/;
function atLeast(ours, floor, goal) {
  if (floor === undefined) return { ours: `${ours} MiB/s`, pass: false };
  const ratio = Number(ours) / Number(floor);
  return {
    ours: `${Number(ours).toFixed(1)} MiB/s`,
    floor: `${Number(floor).toFixed(1)} MiB/s`,
    ratio: `×${ratio.toFixed(2)}`,
    goal: `≥ ×${goal}`,
    pass: ratio >= goal,
  };
}
function limit(value, unit, max) {
  return {
    ours: `${value} ${unit}`,
    goal: `≤ ${max} ${unit}`,
    pass: Number(value) <= max,
  };
}

function run(bench) {
  return new Promise((resolve) => {
    const started = Date.now();
    const child = spawn(bench.cmd[0], bench.cmd.slice(1), {
      cwd: bench.cwd ?? root,
      env,
      stdio: ["ignore", "pipe", "pipe"],
    });
    let out = "";
    child.stdout.on("data", (d) => (out += d));
    child.stderr.on("data", (d) => (out += d));
    child.on("error", (e) => (out += String(e)));
    child.on("close", (code) => {
      writeFileSync(path.join(logs, `${bench.name}.log`), out);
      resolve({ out, code, seconds: (Date.now() - started) / 1000 });
    });
  });
}

const only = new Set(process.argv.slice(2));
const table = [];
for (const bench of benches) {
  if (only.size && !only.has(bench.name)) continue;
  process.stderr.write(`${bench.name}… `);
  const { out, code, seconds } = await run(bench);
  process.stderr.write(
    `${seconds.toFixed(0)} s${code === 0 ? "" : ` (exit ${code})`}\n`,
  );
  for (const [what, pattern, row] of bench.rows) {
    const m = pattern.exec(out);
    table.push({
      what,
      ...(m ? row(m) : { ours: "not measured", pass: false }),
    });
  }
}

const columns = ["what", "ours", "floor", "ratio", "goal", "pass"];
const header = [
  "what",
  "our median",
  "floor or peer",
  "ratio",
  "goal",
  "pass/fail",
];
const cell = (r, c) =>
  c === "pass"
    ? r.pass === undefined
      ? "—"
      : r.pass
        ? "pass"
        : "FAIL"
    : (r[c] ?? "—");
const widths = columns.map((c, i) =>
  Math.max(header[i].length, ...table.map((r) => String(cell(r, c)).length)),
);
const line = (cells) =>
  cells.map((s, i) => String(s).padEnd(widths[i])).join("  ");
console.log(line(header));
console.log(line(widths.map((w) => "-".repeat(w))));
for (const r of table) console.log(line(columns.map((c) => cell(r, c))));
console.log(`\nEach benchmark's output: ${logs}`);
