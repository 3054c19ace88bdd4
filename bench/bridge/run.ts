// Bridge benchmark: one small JSON command against a bare postMessage round trip in the same web
// view; a select of 500 sermon rows through the bridge, in each row form, against the same query
// in C++ alone; 50 MiB read and written through the byte transport against the host alone
// reading the same file from disk. Run after `make build`:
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
) as {
  rows: number;
  raw_ms: number;
  service_ms: number;
  service_arrays_ms: number;
  object_bytes: number;
  array_bytes: number;
};

// The probe also gives the page the echoing handler that is the small call's floor.
const app = await launchApp({
  env: {
    TOLMAR_BENCH_PROBE: path.join(repoRoot, "bench/startup/timing_probe.js"),
  },
});
try {
  mkdirSync(path.join(app.dataDir, "bench"), { recursive: true });
  execFileSync("cp", [large, path.join(app.dataDir, "bench/large.db")]);
  const db = `sqlite:${path.join(app.dataDir, "bench/large.db")}`;
  await app.browser.setTimeout({ script: 300000 });
  const page = (await app.browser.executeAsync(
    (handle: string, q: string, done: (r: unknown) => void) => {
      interface Handler {
        postMessage(m: unknown): Promise<unknown>;
      }
      const w = window as unknown as {
        webkit: { messageHandlers: { ipc: Handler; benchEcho: Handler } };
        __TOLMAR_BRIDGE_TOKEN__: string;
        __TOLMAR_BRIDGE_CLIENTS__: {
          sql: {
            load(
              db: string,
            ): Promise<{ select(q: string): Promise<unknown[]> }>;
          };
        };
      };
      const message = (cmd: string, args: unknown) => ({
        cmd,
        args,
        token: w.__TOLMAR_BRIDGE_TOKEN__,
      });
      const call = (cmd: string, args: unknown) =>
        w.webkit.messageHandlers.ipc.postMessage(message(cmd, args));
      const median = (xs: number[]) =>
        [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]!;
      const perCall = async (send: () => Promise<unknown>) => {
        for (let i = 0; i < 200; i++) await send(); // warm up
        const n = 2000;
        const t0 = performance.now();
        for (let i = 0; i < n; i++) await send();
        return (performance.now() - t0) / n;
      };
      (async () => {
        await import(/* @vite-ignore */ "/assets/bridge-clients.js");
        const args = {
          initial: "fr-fr",
          isCommon: false,
          appDbName: "vigil9q4x",
          commonDbName: "common",
        };
        // The same message to a handler that only answers it back, then to the host's command.
        const echoMessage = message("resolve_db_info", args);
        const echoMs = await perCall(() =>
          w.webkit.messageHandlers.benchEcho.postMessage(echoMessage),
        );
        const callMs = await perCall(() => call("resolve_db_info", args));

        const client = await w.__TOLMAR_BRIDGE_CLIENTS__.sql.load(handle);
        const objects: number[] = [];
        const arrays: number[] = [];
        const clientMs: number[] = [];
        let rows = 0;
        // Interleaved, so a busy moment of the machine falls on each alike.
        for (let i = 0; i < 31; i++) {
          let t = performance.now();
          const answer = await call("plugin:sql|select", {
            db: handle,
            query: q,
            values: [],
          });
          rows = (JSON.parse(answer as string) as unknown[]).length;
          objects.push(performance.now() - t);
          t = performance.now();
          const compact = JSON.parse(
            (await call("plugin:sql|select", {
              db: handle,
              query: q,
              values: [],
              form: "arrays",
            })) as string,
          ) as { rows: unknown[] };
          if (compact.rows.length !== rows) throw new Error("row counts differ");
          arrays.push(performance.now() - t);
          t = performance.now();
          if ((await client.select(q)).length !== rows)
            throw new Error("row counts differ");
          clientMs.push(performance.now() - t);
        }
        // The first of each warms up.
        return {
          echoMs,
          callMs,
          objectsMs: median(objects.slice(1)),
          arraysMs: median(arrays.slice(1)),
          clientMs: median(clientMs.slice(1)),
          rows,
        };
      })().then(done, (e) => done({ failure: String(e) }));
    },
    db,
    query,
  )) as {
    echoMs: number;
    callMs: number;
    objectsMs: number;
    arraysMs: number;
    clientMs: number;
    rows: number;
    failure?: string;
  };
  if (page.failure) throw new Error(page.failure);
  const µs = (ms: number) => `${(ms * 1000).toFixed(0)} µs`;
  console.log(
    `bare postMessage round trip (a handler that answers the message back), per call: ${µs(page.echoMs)}`,
  );
  console.log(
    `small JSON command (resolve_db_info), per call: ${µs(page.callMs)} → ratio ×${(page.callMs / page.echoMs).toFixed(2)}`,
  );
  const kib = (n: number) => `${(n / 1024).toFixed(0)} KiB`;
  console.log(
    `select of ${page.rows} sermon rows (median of 30), SQL service alone in C++ (SQLite steps ${direct.raw_ms.toFixed(2)} ms):`,
  );
  console.log(
    `  rows as objects: through the bridge, parsed: ${page.objectsMs.toFixed(2)} ms; service as JSON: ${direct.service_ms.toFixed(2)} ms (${kib(direct.object_bytes)}) → ratio ×${(page.objectsMs / direct.service_ms).toFixed(2)}`,
  );
  console.log(
    `  rows as arrays: through the bridge, parsed: ${page.arraysMs.toFixed(2)} ms; service as JSON: ${direct.service_arrays_ms.toFixed(2)} ms (${kib(direct.array_bytes)}) → ratio ×${(page.arraysMs / direct.service_arrays_ms).toFixed(2)}`,
  );
  console.log(
    `  the data layer's client (arrays, made into objects): ${page.clientMs.toFixed(2)} ms; service as JSON (arrays): ${direct.service_arrays_ms.toFixed(2)} ms → ratio ×${(page.clientMs / direct.service_arrays_ms).toFixed(2)}; against the object form's service: ×${(page.clientMs / direct.service_ms).toFixed(2)}`,
  );

  // 50 MiB written through the upload address, as the front end's client sends it, then read
  // back through ipc://; the floor is the host alone reading the same file.
  await app.invoke("plugin:fs|mkdir", {
    path: "bench",
    options: { baseDir: "AppData", recursive: true },
  });
  const bytes = (await app.browser.executeAsync(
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
      const headers = {
        "X-Ipc-Args": args,
        "X-Ipc-Token": w.__TOLMAR_BRIDGE_TOKEN__,
      };
      const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[2]!;
      (async () => {
        const writes: number[] = [];
        for (let i = 0; i < 5; i++) {
          const t = performance.now();
          const r = await fetch(
            `${w.__TOLMAR_SETTINGS__.uploadBase}${encodeURIComponent("plugin:fs|write_file")}`,
            { method: "POST", headers, body },
          );
          if (!r.ok) throw new Error(await r.text());
          writes.push(performance.now() - t);
        }
        const reads: number[] = [];
        for (let i = 0; i < 5; i++) {
          const t = performance.now();
          const r = await fetch("ipc://localhost/plugin:fs|read_file", {
            method: "POST",
            headers,
          });
          if (!r.ok) throw new Error(await r.text());
          const got = new Uint8Array(await r.arrayBuffer());
          reads.push(performance.now() - t);
          if (got.length !== size || got[size - 1] !== body[size - 1])
            throw new Error("the bytes read back differ");
        }
        return { writeMs: median(writes), readMs: median(reads) };
      })().then(done, (e) => done({ failure: String(e) }));
    },
  )) as { writeMs: number; readMs: number; failure?: string };
  if (bytes.failure) throw new Error(bytes.failure);
  const disk = JSON.parse(
    execFileSync(path.join(buildDir, "bench/bridge/bench_read_direct"), [
      path.join(app.dataDir, "bench/big.bin"),
      "5",
    ]).toString(),
  ) as { ms: number; mib_s: number };
  const rate = (ms: number) => 50 / (ms / 1000);
  console.log(
    `the host alone reading the same 50 MiB from disk (page cache warm): ${disk.ms.toFixed(0)} ms → ${disk.mib_s.toFixed(1)} MiB/s (median of 5)`,
  );
  console.log(
    `50 MiB read_file through ipc://: ${bytes.readMs.toFixed(0)} ms → ${rate(bytes.readMs).toFixed(1)} MiB/s (median of 5) → ×${(rate(bytes.readMs) / disk.mib_s).toFixed(3)} of the disk read`,
  );
  console.log(
    `50 MiB write_file through the upload address: ${bytes.writeMs.toFixed(0)} ms → ${rate(bytes.writeMs).toFixed(1)} MiB/s (median of 5) → ×${(rate(bytes.writeMs) / disk.mib_s).toFixed(3)} of the disk read`,
  );
} finally {
  await app.close();
  execFileSync("rm", ["-rf", work, app.home]);
}
