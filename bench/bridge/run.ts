// Bridge benchmark: one small JSON command against a bare postMessage round trip in the same web
// view; a select of 500 sermon rows through the bridge, in each row form, against the same query
// in C++ alone; 50 MiB read and written through the byte transport against the host alone
// reading the same file from disk. Run after `make build`:
//   cd frontend && npx tsx ../bench/bridge/run.ts [calls] [bytes]
// Over 300 lines: each measurement beside its floor, against one running application.
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { launchApp } from "../../tests/e2e/support/app";
import { descendantsNamed } from "../../tests/e2e/support/processes";
import { buildDir, repoRoot } from "../../tests/e2e/support/paths";

const query = "SELECT * FROM sermons ORDER BY number LIMIT 500";
const work = mkdtempSync(path.join(os.tmpdir(), "tolmar-bench-bridge-"));
// Parts to measure, from the command line ("calls": the small command and the select, "bytes");
// both by default.
const parts = new Set(
  process.argv.slice(2).length ? process.argv.slice(2) : ["calls", "bytes"],
);

// The probe also gives the page the echoing handler that is the small call's floor.
const app = await launchApp({
  env: {
    TOLMAR_BENCH_PROBE: path.join(repoRoot, "bench/startup/timing_probe.js"),
  },
});
try {
  await app.browser.setTimeout({ script: 300000 });
  if (parts.has("calls")) {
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
    mkdirSync(path.join(app.dataDir, "bench"), { recursive: true });
    execFileSync("cp", [large, path.join(app.dataDir, "bench/large.db")]);
    const file = path.join(app.dataDir, "bench/large.db");
    const db = `sqlite:${file}`;
    // Only the sermons are read: without the verses the host builds no verse index in the
    // background while the figures are taken.
    execFileSync("sqlite3", [file, "DROP TABLE verses"]);
    const direct = JSON.parse(
      execFileSync(path.join(buildDir, "bench/bridge/bench_select_direct"), [
        file,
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
        // 2,000 calls of each in rounds of 200, the two kinds taking turns so a busy moment of the
        // machine falls on both alike; the median round's time per call.
        const perCall = async (
          sends: (() => Promise<unknown>)[],
        ): Promise<number[]> => {
          for (const send of sends) for (let i = 0; i < 200; i++) await send(); // warm up
          const rounds: number[][] = sends.map(() => []);
          for (let r = 0; r < 10; r++)
            for (const [k, send] of sends.entries()) {
              const t0 = performance.now();
              for (let i = 0; i < 200; i++) await send();
              rounds[k]!.push((performance.now() - t0) / 200);
            }
          return rounds.map(median);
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
          const [echoMs, callMs] = await perCall([
            () =>
              w.webkit.messageHandlers.benchEcho.postMessage(
                message("resolve_db_info", args),
              ),
            () => call("resolve_db_info", args),
          ]);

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
            if (compact.rows.length !== rows)
              throw new Error("row counts differ");
            arrays.push(performance.now() - t);
            t = performance.now();
            if ((await client.select(q)).length !== rows)
              throw new Error("row counts differ");
            clientMs.push(performance.now() - t);
          }
          // Where the page's part goes: parsing each form's text, and making the arrays into
          // objects (30 in a row each: the page's clock is coarse).
          const text = (form: string) =>
            call("plugin:sql|select", {
              db: handle,
              query: q,
              values: [],
              form,
            }) as Promise<string>;
          const each = (work: () => unknown) => {
            const t = performance.now();
            for (let i = 0; i < 30; i++) work();
            return (performance.now() - t) / 30;
          };
          const objectText = await text("objects");
          const arrayText = await text("arrays");
          const parsed = JSON.parse(arrayText) as {
            columns: string[];
            rows: unknown[][];
          };
          const parseObjectsMs = each(() => JSON.parse(objectText));
          const parseArraysMs = each(() => JSON.parse(arrayText));
          const toObjectsMs = each(() =>
            parsed.rows.map((r) => {
              const o: Record<string, unknown> = {};
              parsed.columns.forEach((c, i) => (o[c] = r[i]));
              return o;
            }),
          );
          // The arrays text itself sent to the bare handler and back: what carrying that much
          // text through a script message costs in this web view, both ways.
          const echoes: number[] = [];
          for (let i = 0; i < 11; i++) {
            const t = performance.now();
            await w.webkit.messageHandlers.benchEcho.postMessage(arrayText);
            echoes.push(performance.now() - t);
          }
          const echoTextMs = median(echoes.slice(1));
          // The arrays answer through the byte transport (ipc://) instead of a script message.
          const overIpc: number[] = [];
          for (let i = 0; i < 11; i++) {
            const t = performance.now();
            const r = await fetch("ipc://localhost/plugin:sql|select", {
              method: "POST",
              headers: {
                "X-Ipc-Args": encodeURIComponent(
                  JSON.stringify({
                    db: handle,
                    query: q,
                    values: [],
                    form: "arrays",
                  }),
                ),
                "X-Ipc-Token": w.__TOLMAR_BRIDGE_TOKEN__,
              },
            });
            const got = JSON.parse(await r.text()) as { rows: unknown[] };
            if (got.rows.length !== rows) throw new Error("row counts differ");
            overIpc.push(performance.now() - t);
          }
          const ipcMs = median(overIpc.slice(1));
          // The first of each warms up.
          return {
            echoTextMs,
            ipcMs,
            echoMs,
            callMs,
            objectsMs: median(objects.slice(1)),
            arraysMs: median(arrays.slice(1)),
            clientMs: median(clientMs.slice(1)),
            rows,
            parseObjectsMs,
            parseArraysMs,
            toObjectsMs,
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
      echoTextMs: number;
      ipcMs: number;
      parseObjectsMs: number;
      parseArraysMs: number;
      toObjectsMs: number;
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
    const rest = (total: number, service: number, parse: number) =>
      (total - service - parse).toFixed(1);
    console.log(
      `  where it goes: parsing the text in the page ${page.parseObjectsMs.toFixed(1)} ms (objects), ${page.parseArraysMs.toFixed(1)} ms (arrays), ` +
        `making the arrays into objects ${page.toObjectsMs.toFixed(1)} ms; the rest, the text's way from the service to the page: ` +
        `${rest(page.objectsMs, direct.service_ms, page.parseObjectsMs)} ms (objects), ${rest(page.arraysMs, direct.service_arrays_ms, page.parseArraysMs)} ms (arrays)`,
    );
    console.log(
      `  the arrays answer's text sent to the bare echoing handler and back (there and back, no SQL): ${page.echoTextMs.toFixed(1)} ms`,
    );
    console.log(
      `  rows as arrays through the byte transport (ipc://), parsed: ${page.ipcMs.toFixed(2)} ms → ratio ×${(page.ipcMs / direct.service_arrays_ms).toFixed(2)}`,
    );
  }
  if (parts.has("bytes")) {
    // 50 MiB written through the upload address, as the front end's client sends it, then read
    // back through ipc://; the floor is the host alone reading the same file. One script per
    // transfer: on a busy machine five of them take longer than the driver waits for one answer.
    await app.invoke("plugin:fs|mkdir", {
      path: "bench",
      options: { baseDir: "AppData", recursive: true },
    });
    await app.browser.execute(() => {
      const body = new Uint8Array(50 * 1048576);
      for (let i = 0; i < body.length; i++) body[i] = (i * 31) & 0xff;
      (window as unknown as { benchBody: Uint8Array }).benchBody = body;
    });
    const transfer = async (write: boolean): Promise<number> => {
      const outcome = (await app.browser.executeAsync(
        (up: boolean, done: (r: unknown) => void) => {
          const w = window as unknown as {
            __TOLMAR_BRIDGE_TOKEN__: string;
            __TOLMAR_SETTINGS__: { uploadBase: string };
            benchBody: Uint8Array;
          };
          const body = w.benchBody;
          const headers = {
            "X-Ipc-Args": encodeURIComponent(
              JSON.stringify({
                path: "bench/big.bin",
                options: { baseDir: "AppData" },
              }),
            ),
            "X-Ipc-Token": w.__TOLMAR_BRIDGE_TOKEN__,
          };
          (async () => {
            const t = performance.now();
            const r = up
              ? await fetch(
                  `${w.__TOLMAR_SETTINGS__.uploadBase}${encodeURIComponent("plugin:fs|write_file")}`,
                  { method: "POST", headers, body },
                )
              : await fetch("ipc://localhost/plugin:fs|read_file", {
                  method: "POST",
                  headers,
                });
            if (!r.ok) throw new Error(await r.text());
            if (!up) {
              const got = new Uint8Array(await r.arrayBuffer());
              if (
                got.length !== body.length ||
                got[body.length - 1] !== body[body.length - 1]
              )
                throw new Error("the bytes read back differ");
            }
            return { ms: performance.now() - t };
          })().then(done, (e) => done({ failure: String(e) }));
        },
        write,
      )) as { ms: number; failure?: string };
      if (outcome.failure) throw new Error(outcome.failure);
      return outcome.ms;
    };
    const median5 = (xs: number[]) => [...xs].sort((a, b) => a - b)[2]!;
    // Where the time goes: the processor time each process of the application used per transfer
    // (user and system, from /proc), against the wall time. The rest is waiting, for a processor
    // on a busy machine or for another process.
    const kinds = {
      host: "zevozad-tolmar",
      "web process": "WebKitWebProcess",
      "network process": "WebKitNetworkProcess",
    };
    const cpuMs = (): Record<string, number> =>
      Object.fromEntries(
        Object.entries(kinds).map(([what, name]) => [
          what,
          descendantsNamed(process.pid, name).reduce((sum, pid) => {
            try {
              const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
              const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
              // utime and stime, in clock ticks of 10 ms.
              return sum + (Number(fields[11]) + Number(fields[12])) * 10;
            } catch {
              return sum; // ended meanwhile
            }
          }, 0),
        ]),
      );
    const spent: Record<"write" | "read", Record<string, number[]>> = {
      write: {},
      read: {},
    };
    const timed = async (write: boolean) => {
      const before = cpuMs();
      const ms = await transfer(write);
      const after = cpuMs();
      for (const what of Object.keys(kinds))
        (spent[write ? "write" : "read"][what] ??= []).push(
          after[what]! - before[what]!,
        );
      return ms;
    };
    const writes: number[] = [];
    for (let i = 0; i < 3; i++) writes.push(await timed(true));
    const reads: number[] = [];
    for (let i = 0; i < 3; i++) reads.push(await timed(false));
    const bytes = { writeMs: median5(writes), readMs: median5(reads) };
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
    for (const way of ["read", "write"] as const)
      console.log(
        `  where a ${way}'s time goes, processor time per transfer (median): ` +
          Object.entries(spent[way])
            .map(([what, ms]) => `${what} ${median5(ms)} ms`)
            .join(", ") +
          ` (wall ${(way === "read" ? bytes.readMs : bytes.writeMs).toFixed(0)} ms)`,
      );
  }
} finally {
  await app.close();
  execFileSync("rm", ["-rf", work, app.home]);
}
