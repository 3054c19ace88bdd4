// Bridge benchmark: the cost of one small JSON command, a select of 500 sermon rows through the
// bridge against the same query in C++ alone, and a 50 MiB upload. Run after `make build`:
//   cd frontend && npx tsx ../bench/bridge/run.ts
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { launchApp } from "../../tests/e2e/support/app";
import { buildDir, repoRoot } from "../../tests/e2e/support/paths";

const query = "SELECT * FROM sermons ORDER BY number LIMIT 500";
const work = mkdtempSync(path.join(os.tmpdir(), "tolmar-bench-bridge-"));
const large = path.join(work, "large.db");
execFileSync(
  "bash",
  [
    path.join(repoRoot, "tools/make-large-db/make-large-db.sh"),
    large,
    "1000",
    "300",
  ],
  {
    stdio: "ignore",
  },
);

const direct = JSON.parse(
  execFileSync(path.join(buildDir, "bench/bridge/bench_select_direct"), [
    large,
    query,
    "30",
  ]).toString(),
) as { rows: number; raw_ms: number; service_ms: number };

const app = await launchApp();
try {
  mkdirSync(path.join(app.dataDir, "bench"), { recursive: true });
  execFileSync("cp", [large, path.join(app.dataDir, "bench/large.db")]);
  const db = `sqlite:${path.join(app.dataDir, "bench/large.db")}`;
  const page = (await app.browser.executeAsync(
    (handle: string, q: string, done: (r: unknown) => void) => {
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
      const median = (xs: number[]) =>
        [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]!;
      (async () => {
        const args = {
          initial: "fr-fr",
          isCommon: false,
          appDbName: "vigil9q4x",
          commonDbName: "common",
        };
        for (let i = 0; i < 200; i++) await call("resolve_db_info", args); // warm up
        const n = 2000;
        const t0 = performance.now();
        for (let i = 0; i < n; i++) await call("resolve_db_info", args);
        const perCall = (performance.now() - t0) / n;
        await call("plugin:sql|load", { db: handle });
        const selects: number[] = [];
        let rows = 0;
        for (let i = 0; i < 30; i++) {
          const t = performance.now();
          const answer = await call("plugin:sql|select", {
            db: handle,
            query: q,
            values: [],
          });
          rows = (JSON.parse(answer as string) as unknown[]).length;
          selects.push(performance.now() - t);
        }
        return { perCallMs: perCall, selectMs: median(selects), rows };
      })().then(done, (e) => done({ failure: String(e) }));
    },
    db,
    query,
  )) as { perCallMs: number; selectMs: number; rows: number; failure?: string };
  if (page.failure) throw new Error(page.failure);
  console.log(
    `small JSON command (resolve_db_info), per call: ${(page.perCallMs * 1000).toFixed(0)} µs`,
  );
  console.log(
    `select of ${page.rows} sermon rows through the bridge: ${page.selectMs.toFixed(2)} ms (median of 30)`,
  );
  console.log(
    `the same query in C++, raw SQLite steps:    ${direct.raw_ms.toFixed(2)} ms → ratio ×${(page.selectMs / direct.raw_ms).toFixed(1)}`,
  );
  console.log(
    `the same query in C++, SQL service as JSON: ${direct.service_ms.toFixed(2)} ms → ratio ×${(page.selectMs / direct.service_ms).toFixed(1)}`,
  );

  // A 50 MiB write_file through the upload address, as the front end's client sends it.
  await app.browser.setTimeout({ script: 300000 });
  await app.invoke("plugin:fs|mkdir", {
    path: "bench",
    options: { baseDir: "AppData", recursive: true },
  });
  const upload = (await app.browser.executeAsync(
    (done: (r: unknown) => void) => {
      const w = window as unknown as {
        __TOLMAR_BRIDGE_TOKEN__: string;
        __TOLMAR_SETTINGS__: { uploadBase: string };
      };
      const size = 50 * 1048576;
      const body = new Uint8Array(size);
      for (let i = 0; i < size; i++) body[i] = (i * 31) & 0xff;
      const args = encodeURIComponent(
        JSON.stringify({ path: "bench/big.bin", options: { baseDir: "AppData" } }),
      );
      const url = `${w.__TOLMAR_SETTINGS__.uploadBase}${encodeURIComponent("plugin:fs|write_file")}`;
      (async () => {
        const times: number[] = [];
        for (let i = 0; i < 5; i++) {
          const t = performance.now();
          const r = await fetch(url, {
            method: "POST",
            headers: { "X-Ipc-Args": args, "X-Ipc-Token": w.__TOLMAR_BRIDGE_TOKEN__ },
            body,
          });
          if (!r.ok) throw new Error(await r.text());
          times.push(performance.now() - t);
        }
        return { ms: [...times].sort((a, b) => a - b)[2]! };
      })().then(done, (e) => done({ failure: String(e) }));
    },
  )) as { ms: number; failure?: string };
  if (upload.failure) throw new Error(upload.failure);
  console.log(
    `50 MiB write_file through the upload address: ${upload.ms.toFixed(0)} ms → ${(50 / (upload.ms / 1000)).toFixed(1)} MiB/s (median of 5)`,
  );
} finally {
  await app.close();
  execFileSync("rm", ["-rf", work, app.home]);
}
