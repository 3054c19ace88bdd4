// The bridge from inside the real page: host commands, platform operations, refusals, events,
// and a language database fetched from the content service.
import assert from "node:assert/strict";
import { readFileSync, writeFileSync, existsSync } from "node:fs";
import path from "node:path";
import { after, before, describe } from "node:test";

import type { ProgressRecord as Progress } from "../../frontend/core/bridge/commands";
import { makeStandInOpener } from "./support/stand-in-opener";
import { launchApp, removeHome, type RunningApp } from "./support/app";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import {
  byteCall,
  callOutcome,
  checksum,
  patternChecksum,
  recordedEvents,
  recordEvents,
  startCall,
  storedPicture,
  writeAndReadBack,
} from "./support/page-bridge";
import { eventually, scenario } from "./support/scenario";

describe("the bridge, from inside the page", () => {
  let app: RunningApp | undefined;
  let content: ContentService;
  const opener = makeStandInOpener();

  before(async () => {
    content = await startContentService();
    // 3 MiB of audio-like bytes.
    const audio = new Uint8Array(3 * 1048576).map((_, i) => (i * 7 + 3) & 0xff);
    writeFileSync(path.join(content.filesDir, "sermon-1.mp3"), audio);
    app = await launchApp({
      env: {
        TOLMAR_CONTENT_API: content.url,
        PATH: opener.path,
      },
    });
    await recordEvents(app.browser);
  });
  after(async () => {
    await app?.close();
    await content?.stop();
    if (app) removeHome(app.home);
  });

  scenario(
    "resolve_db_info answers the location record, keys in order",
    () => app,
    async () => {
      const record = await app!.invokeText("resolve_db_info", {
        initial: "FR-Fr",
        isCommon: false,
        appDbName: "vigil9q4x",
        commonDbName: "common",
      });
      assert.equal(
        record,
        '{"subdir":"fr","lang":"fr","dbname":"vigil9q4x_fr.db","dbpath":"fr/vigil9q4x_fr.db","is_common":false}',
        "the code is lower-cased and the keys keep their order",
      );
      await assert.rejects(
        app!.invoke("resolve_db_info", {
          initial: "fr",
          isCommon: false,
          appDbName: "vigil9q4x",
          commonDbName: "common",
        }),
        /Invalid format: fr must be in the format 'AA-AA\{BC\}'/,
      );
      await assert.rejects(
        app!.invoke("resolve_db_info", { initial: "fr-fr" }),
        /isCommon/,
      );
    },
  );

  scenario(
    "fetch_blob hands over exactly the stored picture",
    () => app,
    async () => {
      const db = path.join(app!.dataDir, "fr/vigil9q4x_fr.db");
      const stored = storedPicture(db, "tl-9");
      assert.ok(stored.length > 100, "the sample picture exists");
      const got = await byteCall(app!.browser, "fetch_blob", {
        dbPath: db,
        name: "tl-9",
      });
      assert.equal(got.status, 200, got.text);
      assert.deepEqual(
        { size: got.size, checksum: got.checksum },
        {
          size: stored.length,
          checksum: checksum(stored),
        },
      );
      assert.ok(
        app!.output().includes(`Fetched blob for tl-9: ${stored.length} bytes`),
      );
      const missing = await byteCall(app!.browser, "fetch_blob", {
        dbPath: db,
        name: "none",
      });
      assert.equal(missing.status, 400);
      const absent = path.join(app!.dataDir, "xx/vigil9q4x_xx.db");
      assert.equal(
        (
          await byteCall(app!.browser, "fetch_blob", {
            dbPath: absent,
            name: "x",
          })
        ).status,
        400,
      );
      assert.ok(!existsSync(absent), "an absent database is not created");
    },
  );

  scenario(
    "open_file starts the desktop opener with the path as one argument",
    () => app,
    async () => {
      const target = path.join(
        app!.downloadsDir,
        "a file; $(rm -rf x) 'quoted'.pdf",
      );
      assert.equal(await app!.invoke("open_file", { path: target }), null);
      await eventually(
        async () => opener.calls(),
        (text) => text === `${target}\n`,
        "the opener's recorded arguments",
      );
    },
  );

  scenario(
    "download_audio streams a file with progress events; cancel stops one",
    () => app,
    async () => {
      const dest = path.join(app!.downloadsDir, "sermon-1.mp3");
      const result = await app!.invoke<Progress>("download_audio", {
        id: "12",
        url: `${content.url}/files/sermon-1.mp3`,
        fileFullPath: dest,
      });
      assert.equal(result.status, "Completed");
      assert.equal(result.total_mb, 3);
      assert.equal(readFileSync(dest).length, 3 * 1048576);
      const events = await eventually(
        () => recordedEvents<Progress>(app!.browser, "download_progress"),
        (e) => e.some((p) => p.status === "Completed"),
        "download_progress events",
      );
      const mine = events.filter((e) => e.id === "12");
      assert.ok(mine.length >= 2, "one event per chunk, then the final one");
      // Key order as the page received it (WebDriver's own answers reorder keys).
      const first = await app!.browser.execute(() =>
        JSON.stringify(
          (window as unknown as { __e2eEvents: { payload: unknown }[] })
            .__e2eEvents[0]!.payload,
        ),
      );
      assert.deepEqual(Object.keys(JSON.parse(first) as object), [
        "id",
        "file_path",
        "percent",
        "downloaded_mb",
        "total_mb",
        "status",
      ]);
      assert.equal(mine.at(-1)!.percent, 100);

      // A slow download, cancelled part-way: the promise rejects and no file is left.
      const slowDest = path.join(app!.downloadsDir, "slow.mp3");
      await startCall(app!.browser, "slow", "download_audio", {
        id: "40",
        url: `${content.url}/files/sermon-1.mp3?slow=200000`,
        fileFullPath: slowDest,
      });
      await eventually(
        () => recordedEvents<Progress>(app!.browser, "download_progress"),
        (e) => e.some((p) => p.id === "40" && p.status === "Downloading"),
        "the slow download has started",
      );
      assert.equal(await app!.invoke("cancel_download", { id: "40" }), true);
      const outcome = await eventually(
        () => callOutcome(app!.browser, "slow"),
        (o) => o !== undefined,
        "the cancelled download settles",
      );
      assert.match(outcome!.failure ?? "", /Download cancelled/);
      const cancelled = await recordedEvents<Progress>(
        app!.browser,
        "download_progress",
      );
      assert.ok(
        cancelled.some((p) => p.id === "40" && p.status === "Cancelled"),
      );
      assert.ok(
        !existsSync(slowDest) &&
          !existsSync(path.join(app!.downloadsDir, "slow.tmp")),
      );
      assert.equal(await app!.invoke("cancel_download", { id: "40" }), false);
      assert.ok(app!.output().includes("Trying to cancel: 40"));
    },
  );

  scenario(
    "sql select reads a provisioned database",
    () => app,
    async () => {
      const db = `sqlite:${path.join(app!.dataDir, "en/vigil9q4x_en.db")}`;
      assert.equal(await app!.invoke("plugin:sql|load", { db }), db);
      const rows = await app!.invoke<{ number: number; title: string }[]>(
        "plugin:sql|select",
        {
          db,
          query:
            "SELECT number, title FROM sermons WHERE is_active = ? ORDER BY number LIMIT 3",
          values: [1],
        },
      );
      assert.equal(rows.length, 3);
      assert.deepEqual(
        rows.map((r) => r.number),
        [1, 2, 3],
      );
      assert.equal(typeof rows[0]!.title, "string");
    },
  );

  scenario(
    "a 50 MiB write_file and read_file round trip is byte-identical",
    () => app,
    async () => {
      const size = 50 * 1048576;
      const args = { path: "e2e/big.bin", options: { baseDir: "AppData" } };
      await app!.invoke("plugin:fs|mkdir", {
        path: "e2e",
        options: { baseDir: "AppData", recursive: true },
      });
      const { written, read } = await writeAndReadBack(
        app!.browser,
        args,
        size,
      );
      assert.equal(written.status, 200, written.text);
      assert.deepEqual(
        { size: read.size, checksum: read.checksum },
        { size, checksum: patternChecksum(size) },
      );
    },
  );

  scenario(
    "operations outside the permission set or the scope are refused",
    () => app,
    async () => {
      await assert.rejects(
        app!.invoke("plugin:fs|read_text_file", { path: "/etc/passwd" }),
        /\/etc\/passwd/,
      );
      await assert.rejects(
        app!.invoke("plugin:opener|open_url", {
          url: "https://prophettolmar.org",
        }),
        /plugin:opener\|open_url not allowed/,
      );
      await assert.rejects(
        app!.invoke("plugin:shell|open", { path: "file:///etc/passwd" }),
        /file:/,
      );
      await assert.rejects(
        app!.invoke("no_such_command", {}),
        /no_such_command/,
      );
    },
  );

  scenario(
    "a language database comes from the content service's signed address",
    () => app,
    async () => {
      const outcome = (await app!.browser.executeAsync(
        (api: string, done: (r: unknown) => void) => {
          const w = window as unknown as {
            webkit: {
              messageHandlers: {
                ipc: { postMessage(m: unknown): Promise<unknown> };
              };
            };
            __TOLMAR_BRIDGE_TOKEN__: string;
            __TOLMAR_SETTINGS__: { uploadBase: string };
          };
          const call = (cmd: string, args: unknown) =>
            w.webkit.messageHandlers.ipc.postMessage({
              cmd,
              args,
              token: w.__TOLMAR_BRIDGE_TOKEN__,
            });
          (async () => {
            const signed = await fetch(
              `${api}/api/de-de/download-url?t=${Date.now()}`,
              { cache: "no-store" },
            );
            const { download_url } = (await signed.json()) as {
              download_url: string;
            };
            const file = await fetch(download_url, { cache: "no-store" });
            const bytes = new Uint8Array(await file.arrayBuffer());
            await call("plugin:fs|mkdir", {
              path: "de",
              options: { baseDir: "AppData", recursive: true },
            });
            const put = await fetch(
              `${w.__TOLMAR_SETTINGS__.uploadBase}${encodeURIComponent("plugin:fs|write_file")}`,
              {
                method: "POST",
                headers: {
                  "X-Ipc-Args": encodeURIComponent(
                    JSON.stringify({
                      path: "de/vigil9q4x_de.db",
                      options: { baseDir: "AppData" },
                    }),
                  ),
                  "X-Ipc-Token": w.__TOLMAR_BRIDGE_TOKEN__,
                },
                body: bytes,
              },
            );
            if (!put.ok) throw new Error(await put.text());
            return {
              length: Number(file.headers.get("Content-Length")),
              received: bytes.length,
            };
          })().then(done, (e) => done({ error: String(e) }));
        },
        content.url,
      )) as { length?: number; received?: number; error?: string };
      assert.equal(outcome.error, undefined, outcome.error);
      assert.equal(outcome.received, outcome.length);
      const db = `sqlite:${path.join(app!.dataDir, "de/vigil9q4x_de.db")}`;
      await app!.invoke("plugin:sql|load", { db });
      const rows = await app!.invoke<{ n: number }[]>("plugin:sql|select", {
        db,
        query: "SELECT count(*) AS n FROM sermons",
        values: [],
      });
      assert.ok(
        rows[0]!.n >= 12,
        "the downloaded German database answers queries",
      );
    },
  );
});
