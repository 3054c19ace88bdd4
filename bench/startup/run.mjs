#!/usr/bin/env node
// Start-up benchmark: the application against a bare WebKitGTK window (the floor), same run.
// Needs a display: `xvfb-run -a -s "-screen 0 1920x1080x24" node bench/startup/run.mjs [runs]`.
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { describeTree, descendants, treeMemory } from "../memory/process-tree.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const build = process.env.TOLMAR_BUILD_DIR ?? path.resolve(here, "../../build");
const runs = Number(process.argv[2] ?? 5);
const probe = path.join(here, "timing_probe.js");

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

function once(command, args, env) {
  return new Promise((resolve, reject) => {
    const t0 = Date.now();
    const child = spawn(command, args, {
      env: { ...process.env, ...env },
      stdio: ["ignore", "pipe", "pipe"],
    });
    const marks = {};
    let out = "";
    const timer = setTimeout(
      () => finish(new Error(`no timing after 120 s:\n${out}`)),
      120000,
    );
    const finish = (error) => {
      clearTimeout(timer);
      const web = descendants(child.pid).filter((c) =>
        c.comm.startsWith("WebKitWebProces"),
      );
      const tree = treeMemory(child.pid);
      const result = {
        firstScript: marks["first-script"] - t0,
        firstPaint:
          (marks["first-contentful-paint"] ?? marks["frame-after-script"]) - t0,
        hostRss: rssKiB(child.pid),
        webRss: web.reduce((sum, c) => sum + rssKiB(c.pid), 0),
        treePss: tree.pssMiB * 1024,
        treeRss: tree.rssMiB * 1024,
        where: describeTree(tree),
      };
      child.kill("SIGTERM");
      error ? reject(error) : resolve(result);
    };
    child.stdout.on("data", (d) => {
      out += d;
      for (const m of String(d).matchAll(/tolmar-bench (\S+) ([\d.]+)/g))
        marks[m[1]] = Number(m[2]);
      if (
        marks["first-script"] &&
        (marks["first-contentful-paint"] || marks["frame-after-script"])
      )
        setTimeout(() => finish(), 1500); // let memory settle after the first paint
    });
    child.stderr.on("data", (d) => (out += d));
  });
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const home = mkdtempSync(path.join(os.tmpdir(), "tolmar-bench-home-"));
const appEnv = { HOME: home, TOLMAR_BENCH_PROBE: probe, NO_AT_BRIDGE: "1" };
await once(path.join(build, "zevozad-tolmar"), [], appEnv); // first start provisions; not counted

const app = [];
const floor = [];
for (let i = 0; i < runs; i++) {
  app.push(await once(path.join(build, "zevozad-tolmar"), [], appEnv));
  floor.push(
    await once(path.join(build, "bench/startup/bench_bare_webview"), [], {
      NO_AT_BRIDGE: "1",
    }),
  );
}
const row = (name, key, unit, scale = 1) => {
  const a = median(app.map((r) => r[key])) / scale;
  const f = median(floor.map((r) => r[key])) / scale;
  console.log(
    `${name.padEnd(28)} ${a.toFixed(1).padStart(9)} ${f.toFixed(1).padStart(9)} ${unit.padEnd(4)} ×${(a / f).toFixed(2)}`,
  );
};
console.log(
  `median of ${runs} runs          application     floor        ratio`,
);
row("first script", "firstScript", "ms");
row("first paint", "firstPaint", "ms");
row("host resident memory", "hostRss", "MiB", 1024);
row("web process resident memory", "webRss", "MiB", 1024);
row("process tree RSS", "treeRss", "MiB", 1024);
row("process tree PSS", "treePss", "MiB", 1024);
// Where it is, in the run closest to the median.
for (const [name, runs] of [
  ["application", app],
  ["floor", floor],
]) {
  const m = median(runs.map((r) => r.treePss));
  console.log(`  ${name}, PSS/RSS by process: ${runs.find((r) => r.treePss === m).where}`);
}
