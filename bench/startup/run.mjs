#!/usr/bin/env node
// Start-up benchmark: the application against a bare WebKitGTK window (the floor), same run.
// Needs a display: `xvfb-run -a -s "-screen 0 1920x1080x24" node bench/startup/run.mjs [runs]`.
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import {
  describeTree,
  descendants,
  treeMemory,
} from "../memory/process-tree.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const build = process.env.TOLMAR_BUILD_DIR ?? path.resolve(here, "../../build");
const runs = Number(process.argv[2] ?? 5);
const probe = path.join(here, "timing_probe.js");
// The splash the front end must show for this long after it mounts (the floor has none).
const splashMs = 1000;

function rssKiB(pid) {
  try {
    const line = readFileSync(`/proc/${pid}/status`, "utf8").match(
      /VmRSS:\s+(\d+)/,
    );
    return line ? Number(line[1]) : 0;
  } catch {
    return 0;
  }
}

// `wanted`: the marks that end a run; memory is read 1.5 s after the last of them.
function once(command, args, env, wanted) {
  return new Promise((resolve, reject) => {
    const t0 = Date.now();
    const child = spawn(command, args, {
      env: { ...process.env, ...env },
      stdio: ["ignore", "pipe", "pipe"],
    });
    const marks = {};
    let out = "";
    let settling = false;
    const timer = setTimeout(
      () => finish(new Error(`no timing after 120 s:\n${out}`)),
      120000,
    );
    let finished = false;
    const finish = (error) => {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      const web = descendants(child.pid).filter((c) =>
        c.comm.startsWith("WebKitWebProces"),
      );
      const tree = treeMemory(child.pid);
      // The scripts the host served before the landing page was painted.
      const beforeLanding = out.slice(
        0,
        out.includes("tolmar-bench landing-painted")
          ? out.indexOf("tolmar-bench landing-painted")
          : 0,
      );
      const result = {
        landingScriptKB:
          [...beforeLanding.matchAll(/^tolmar-asset \S+\.js (\d+)$/gm)].reduce(
            (sum, m) => sum + Number(m[1]),
            0,
          ) / 1000,
        firstScript: marks["first-script"] - t0,
        firstPaint:
          (marks["first-contentful-paint"] ?? marks["frame-after-script"]) - t0,
        landing: marks["landing-painted"] - t0,
        reader: marks["reader-painted"] - t0,
        hostRss: rssKiB(child.pid),
        webRss: web.reduce((sum, c) => sum + rssKiB(c.pid), 0),
        treePss: tree.pssMiB * 1024,
        treeRss: tree.rssMiB * 1024,
        treeUss: tree.ussMiB * 1024,
        where: describeTree(tree),
        stages: Object.fromEntries(
          Object.entries(marks).map(([k, v]) => [k, Math.round(v - t0)]),
        ),
      };
      child.kill("SIGTERM");
      error ? reject(error) : resolve(result);
    };
    child.stdout.on("data", (d) => {
      out += d;
      for (const m of String(d).matchAll(/tolmar-bench (\S+) ([\d.]+)/g))
        marks[m[1]] = Number(m[2]);
      if (marks["no-flag"]) finish(new Error(`no flag to press:\n${out}`));
      const painted =
        marks["first-contentful-paint"] || marks["frame-after-script"];
      if (
        !settling &&
        marks["first-script"] &&
        painted &&
        wanted.every((w) => marks[w])
      ) {
        settling = true;
        setTimeout(() => finish(), 1500); // let memory settle after the last paint
      }
    });
    child.stderr.on("data", (d) => (out += d));
  });
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const home = mkdtempSync(path.join(os.tmpdir(), "tolmar-bench-home-"));
const appEnv = {
  HOME: home,
  TOLMAR_BENCH_PROBE: probe,
  TOLMAR_LOG_ASSETS: "1",
  NO_AT_BRIDGE: "1",
};
// The reader runs press the French flag once the landing is painted.
const readerProbe = path.join(home, "reader_probe.js");
writeFileSync(
  readerProbe,
  `window.tolmarBenchOpen = "Français";\n${readFileSync(probe, "utf8")}`,
);
const readerEnv = { ...appEnv, TOLMAR_BENCH_PROBE: readerProbe };
const program = path.join(build, "zevozad-tolmar");
// The first start provisions and chooses French, as a reader who came before did; not counted.
await once(program, [], readerEnv, ["reader-painted"]);

const app = [];
const reader = [];
const floor = [];
for (let i = 0; i < runs; i++) {
  app.push(await once(program, [], appEnv, ["landing-painted"]));
  reader.push(await once(program, [], readerEnv, ["reader-painted"]));
  floor.push(
    await once(
      path.join(build, "bench/startup/bench_bare_webview"),
      [],
      { NO_AT_BRIDGE: "1" },
      [],
    ),
  );
}
// `ours`: the runs the figure comes from; the floor is the bare window's `floorKey`, plus `add` ms.
const row = (name, key, unit, options = {}) => {
  const { scale = 1, ours = app, floorKey = key, add = 0 } = options;
  const a = median(ours.map((r) => r[key])) / scale;
  const f = median(floor.map((r) => r[floorKey])) / scale + add;
  console.log(
    `${name.padEnd(28)} ${a.toFixed(1).padStart(9)} ${f.toFixed(1).padStart(9)} ${unit.padEnd(4)} ×${(a / f).toFixed(2)}`,
  );
};
console.log(
  `median of ${runs} runs          application     floor        ratio`,
);
row("first script", "firstScript", "ms");
row("first paint", "firstPaint", "ms");
// A screen behind the splash: its floor is the bare window's first paint and the splash's wait.
const behindSplash = { floorKey: "firstPaint", add: splashMs };
row("landing painted", "landing", "ms", behindSplash);
row("reader with sermon 1 painted", "reader", "ms", {
  ...behindSplash,
  ours: reader,
});
const mib = { scale: 1024 };
row("host resident memory", "hostRss", "MiB", mib);
row("web process resident memory", "webRss", "MiB", mib);
row("process tree RSS", "treeRss", "MiB", mib);
row("process tree PSS", "treePss", "MiB", mib);
row("process tree USS", "treeUss", "MiB", mib);
console.log(
  `landing page script          ${median(app.map((r) => r.landingScriptKB)).toFixed(1)} KB`,
);
// The stages of each run, ms after the process started.
for (const [name, runs] of [
  ["application", app],
  ["reader", reader],
])
  for (const r of runs)
    console.log(`  ${name} stages: ${JSON.stringify(r.stages)}`);
// Where it is, in the run closest to the median.
for (const [name, runs] of [
  ["application", app],
  ["floor", floor],
]) {
  const m = median(runs.map((r) => r.treePss));
  console.log(
    `  ${name}, PSS/RSS/USS by process: ${runs.find((r) => r.treePss === m).where}`,
  );
}
