// The bridge from inside the real page: host commands, platform operations, refusals, events,
// and a language database fetched from the content service.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import { readFileSync, writeFileSync, existsSync } from "node:fs";
import path from "node:path";
import { describe } from "node:test";

import type { ProgressRecord as Progress } from "../../frontend/shared/lib/bridge/commands";
import { withAppAndContent } from "./support/app-with-content";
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
  const fx = withAppAndContent({
    content: { testFaults: true },
    opener: true,
    prepare(content) {
      // 3 MiB of audio-like bytes.
      const audio = new Uint8Array(3 * 1048576).map(
        (_, i) => (i * 7 + 3) & 0xff,
      );
      writeFileSync(path.join(content.filesDir, "sermon-1.mp3"), audio);
    },
    ready: (app) => recordEvents(app.browser),
  });

  scenario(
    "resolve_db_info answers the location record, keys in order",
    fx.current,
    async () => {
      const record = await fx.app.invokeText("resolve_db_info", {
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
        fx.app.invoke("resolve_db_info", {
          initial: "fr",
          isCommon: false,
          appDbName: "vigil9q4x",
          commonDbName: "common",
        }),
        /Invalid format: fr must be in the format 'AA-AA\{BC\}'/,
      );
      await assert.rejects(
        fx.app.invoke("resolve_db_info", { initial: "fr-fr" }),
        /isCommon/,
      );
    },
  );

  scenario(
    "fetch_blob hands over exactly the stored picture",
    fx.current,
    async () => {
      const db = path.join(fx.app.dataDir, "fr/vigil9q4x_fr.db");
      const stored = storedPicture(db, "tl-9");
      assert.ok(stored.length > 100, "the sample picture exists");
      const got = await byteCall(fx.app.browser, "fetch_blob", {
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
        fx.app
          .output()
          .includes(`Fetched blob for tl-9: ${stored.length} bytes`),
      );
      const missing = await byteCall(fx.app.browser, "fetch_blob", {
        dbPath: db,
        name: "none",
      });
      assert.equal(missing.status, 400);
      const absent = path.join(fx.app.dataDir, "xx/vigil9q4x_xx.db");
      assert.equal(
        (
          await byteCall(fx.app.browser, "fetch_blob", {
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
    fx.current,
    async () => {
      const target = path.join(
        fx.app.downloadsDir,
        "a file; $(rm -rf x) 'quoted'.pdf",
      );
      assert.equal(await fx.app.invoke("open_file", { path: target }), null);
      await eventually(
        async () => fx.opener.calls(),
        (text) => text === `${target}\n`,
        "the opener's recorded arguments",
      );
    },
  );

  scenario(
    "download_audio streams a file with progress events; cancel stops one",
    fx.current,
    async () => {
      const dest = path.join(fx.app.downloadsDir, "sermon-1.mp3");
      const result = await fx.app.invoke<Progress>("download_audio", {
        id: "12",
        url: `${fx.content.url}/files/sermon-1.mp3`,
        fileFullPath: dest,
      });
      assert.equal(result.status, "Completed");
      assert.equal(result.total_mb, 3);
      assert.equal(readFileSync(dest).length, 3 * 1048576);
      const events = await eventually(
        () => recordedEvents<Progress>(fx.app.browser, "download_progress"),
        (e) => e.some((p) => p.status === "Completed"),
        "download_progress events",
      );
      const mine = events.filter((e) => e.id === "12");
      assert.ok(mine.length >= 2, "one event per chunk, then the final one");
      // Key order as the page received it (WebDriver's own answers reorder keys).
      const first = await fx.app.browser.execute(() =>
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
      const slowDest = path.join(fx.app.downloadsDir, "slow.mp3");
      await startCall(fx.app.browser, "slow", "download_audio", {
        id: "40",
        url: `${fx.content.url}/files/sermon-1.mp3?slow=200000`,
        fileFullPath: slowDest,
      });
      await eventually(
        () => recordedEvents<Progress>(fx.app.browser, "download_progress"),
        (e) => e.some((p) => p.id === "40" && p.status === "Downloading"),
        "the slow download has started",
      );
      assert.equal(await fx.app.invoke("cancel_download", { id: "40" }), true);
      const outcome = await eventually(
        () => callOutcome(fx.app.browser, "slow"),
        (o) => o !== undefined,
        "the cancelled download settles",
      );
      assert.match(outcome!.failure ?? "", /Download cancelled/);
      const cancelled = await recordedEvents<Progress>(
        fx.app.browser,
        "download_progress",
      );
      assert.ok(
        cancelled.some((p) => p.id === "40" && p.status === "Cancelled"),
      );
      assert.ok(
        !existsSync(slowDest) &&
          !existsSync(path.join(fx.app.downloadsDir, "slow.tmp")),
      );
      assert.equal(await fx.app.invoke("cancel_download", { id: "40" }), false);
      assert.ok(fx.app.output().includes("Trying to cancel: 40"));
    },
  );

  scenario("sql select reads a provisioned database", fx.current, async () => {
    const db = `sqlite:${path.join(fx.app.dataDir, "en/vigil9q4x_en.db")}`;
    assert.equal(await fx.app.invoke("plugin:sql|load", { db }), db);
    const rows = await fx.app.invoke<{ number: number; title: string }[]>(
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
  });

  scenario(
    "a 50 MiB write_file and read_file round trip is byte-identical",
    fx.current,
    async () => {
      const size = 50 * 1048576;
      const args = { path: "e2e/big.bin", options: { baseDir: "AppData" } };
      await fx.app.invoke("plugin:fs|mkdir", {
        path: "e2e",
        options: { baseDir: "AppData", recursive: true },
      });
      const { written, read } = await writeAndReadBack(
        fx.app.browser,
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
    fx.current,
    async () => {
      await assert.rejects(
        fx.app.invoke("plugin:fs|read_text_file", { path: "/etc/passwd" }),
        /\/etc\/passwd/,
      );
      await assert.rejects(
        fx.app.invoke("plugin:opener|open_url", {
          url: "https://prophettolmar.org",
        }),
        /plugin:opener\|open_url not allowed/,
      );
      await assert.rejects(
        fx.app.invoke("plugin:shell|open", { path: "file:///etc/passwd" }),
        /file:/,
      );
      await assert.rejects(
        fx.app.invoke("no_such_command", {}),
        /no_such_command/,
      );
    },
  );

  scenario(
    "a language database comes from the content service's signed address",
    fx.current,
    async () => {
      // The service signs an address on its storage host (another origin than its API); the
      // host fetches it, the page never does.
      const signed = (await (
        await fetch(`${fx.content.url}/api/de-de/download-url?t=${Date.now()}`)
      ).json()) as { download_url: string };
      assert.notEqual(
        new URL(signed.download_url).host,
        new URL(fx.content.url).host,
      );
      const outcome = await fx.app.invoke<{
        status: string;
        file_path: string;
      }>("download_database", {
        id: "bridge-de",
        url: signed.download_url,
        initial: "de-de",
        isCommon: false,
      });
      assert.equal(outcome.status, "Completed");
      assert.equal(
        outcome.file_path,
        path.join(fx.app.dataDir, "de/vigil9q4x_de.db"),
      );
      const db = `sqlite:${path.join(fx.app.dataDir, "de/vigil9q4x_de.db")}`;
      await fx.app.invoke("plugin:sql|load", { db });
      const rows = await fx.app.invoke<{ n: number }[]>("plugin:sql|select", {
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
