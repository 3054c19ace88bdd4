// The contract between the page and the host: the front end's own bridge clients (commands, sql,
// fs, path, events, updater and the link opener), run inside the real page against the real
// host, for every operation the screens use. A client and a host that drift apart fail here.
// The process client's restart is pressed through the update control in update.e2e.ts.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import { existsSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe } from "node:test";

import type { ProgressRecord as Progress } from "../../frontend/shared/lib/bridge/commands";
import { launchApp, removeHome, type RunningApp } from "./support/app";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import { withClients } from "./support/page-clients";
import {
  checksum,
  recordedEvents,
  recordEvents,
  storedPicture,
} from "./support/page-bridge";
import { eventually, scenario } from "./support/scenario";
import { makeStandInOpener } from "./support/stand-in-opener";
import {
  openUpdateChannel,
  sha,
  type UpdateChannel,
} from "./support/update-channel";

const AUDIO_BYTES = 3 * 1048576;

describe("the page's bridge clients against the host", () => {
  let app: RunningApp | undefined;
  let content: ContentService;
  let channel: UpdateChannel;
  let installed = "";
  const opener = makeStandInOpener();

  before(async () => {
    content = await startContentService({ testFaults: true });
    writeFileSync(
      path.join(content.filesDir, "sermon.mp3"),
      new Uint8Array(AUDIO_BYTES).map((_, i) => (i * 7 + 3) & 0xff),
    );
    channel = openUpdateChannel(content);
    // Only a package that fails its check is offered: nothing is ever installed here.
    channel.serve({ ...channel.manifest, url: channel.tamperedUrl() });
    installed = channel.installCopy("contract");
    app = await launchApp({
      program: installed,
      env: {
        ...channel.env,
        PATH: opener.path,
        XDG_DATA_DIRS: opener.dataDirs,
      },
    });
    await recordEvents(app.browser);
  });
  after(async () => {
    await app?.close();
    await content?.stop();
    channel?.remove();
    if (app) removeHome(app.home);
    rmSync(opener.bin, { recursive: true, force: true });
  });

  scenario(
    "path, resolve_db_info, fs and sql find and read a content database as the data layer does",
    () => app,
    async () => {
      const browser = app!.browser;
      const found = await withClients(browser, async (c) => {
        const info = await c.commands.resolveDbInfo({
          initial: "fr-fr",
          isCommon: false,
          appDbName: "vigil9q4x",
          commonDbName: "common",
        });
        const appData = await c.path.appDataDir();
        const full = await c.path.join(appData, info.subdir, info.dbname);
        const db = await c.sql.load(`sqlite:${full}`);
        const rows = await db.select<{ number: number; title: string }>(
          "SELECT number, title FROM sermons WHERE is_active = ? ORDER BY number LIMIT 3",
          [1],
        );
        return {
          info,
          appData,
          downloads: await c.path.downloadDir(),
          full,
          handle: db.path,
          present: await c.fs.exists(info.dbpath, { baseDir: "AppData" }),
          absent: await c.fs.exists("xx/vigil9q4x_xx.db", {
            baseDir: "AppData",
          }),
          numbers: rows.map((r) => r.number),
          titled: rows.every(
            (r) => typeof r.title === "string" && r.title !== "",
          ),
        };
      });
      const full = path.join(app!.dataDir, "fr/vigil9q4x_fr.db");
      assert.equal(
        JSON.stringify(found.info),
        '{"subdir":"fr","lang":"fr","dbname":"vigil9q4x_fr.db","dbpath":"fr/vigil9q4x_fr.db","is_common":false}',
      );
      assert.deepEqual(
        { ...found, info: undefined },
        {
          info: undefined,
          appData: app!.dataDir,
          downloads: app!.downloadsDir,
          full,
          handle: `sqlite:${full}`,
          present: true,
          absent: false,
          numbers: [1, 2, 3],
          titled: true,
        },
      );

      // The host's own error texts reach the caller through the clients.
      const refusals = await withClients(browser, async (c) => {
        const failure = (p: Promise<unknown>) =>
          p.then(
            () => "answered",
            (e: Error) => e.message,
          );
        return {
          locale: await failure(
            c.commands.resolveDbInfo({
              initial: "fr",
              isCommon: false,
              appDbName: "vigil9q4x",
              commonDbName: "common",
            }),
          ),
          outside: await failure(c.sql.load("sqlite:/etc/contract.db")),
        };
      });
      assert.match(refusals.locale, /Invalid format: fr must be in the format/);
      assert.match(refusals.outside, /refused/);
    },
  );

  scenario(
    "sql|select answers rows as objects, or as arrays under one column list when asked; the client gives callers the objects",
    () => app,
    async () => {
      const handle = `sqlite:${path.join(app!.dataDir, "fr/vigil9q4x_fr.db")}`;
      const query =
        "SELECT number, title, NULL AS none, 2.5 AS r FROM sermons WHERE is_active = ? ORDER BY number LIMIT 3";
      const select = (extra: Record<string, unknown> = {}) =>
        app!.invokeText("plugin:sql|select", {
          db: handle,
          query,
          values: [1],
          ...extra,
        });
      const objects = await select();
      const rows = JSON.parse(objects) as Record<string, unknown>[];
      assert.equal(rows.length, 3);
      assert.equal(await select({ form: "objects" }), objects);
      assert.equal(
        await select({ form: "arrays" }),
        JSON.stringify({
          columns: ["number", "title", "none", "r"],
          rows: rows.map((r) => Object.values(r)),
        }),
      );
      // The page's client asks the arrays and hands back the objects, keys in column order.
      const viaClient = await withClients(
        app!.browser,
        async (c, h: string, q: string) =>
          JSON.stringify(await (await c.sql.load(h)).select(q, [1])),
        handle,
        query,
      );
      assert.equal(viaClient, objects);
      await assert.rejects(select({ form: "columns" }), /"form" must be/);
    },
  );

  scenario(
    "fetch_blob hands the sermon picture's bytes to the page",
    () => app,
    async () => {
      const db = path.join(app!.dataDir, "fr/vigil9q4x_fr.db");
      const stored = storedPicture(db, "tl-9");
      assert.ok(stored.length > 100, "the sample picture exists");
      const got = await withClients(
        app!.browser,
        async (c, dbPath: string) => {
          const bytes = await c.commands.fetchBlob({ dbPath, name: "tl-9" });
          let sum = 0;
          for (const b of bytes) sum = (sum * 33 + b) >>> 0;
          return { size: bytes.length, checksum: sum };
        },
        db,
      );
      assert.deepEqual(got, {
        size: stored.length,
        checksum: checksum(stored),
      });
    },
  );

  scenario(
    "fs writes, lists and removes files as database downloads and the language list do",
    () => app,
    async () => {
      const size = 300 * 1024;
      const listed = await withClients(
        app!.browser,
        async (c, n: number) => {
          const appData = { baseDir: "AppData" as const };
          await c.fs.mkdir("contract", { ...appData, recursive: true });
          const bytes = new Uint8Array(n).map((_, i) => (i * 31 + 7) & 0xff);
          await c.fs.writeFile("contract/copy.db", bytes, appData);
          const top = await c.fs.readDir("", appData);
          const inside = await c.fs.readDir("contract", appData);
          const written = await c.fs.exists("contract/copy.db", appData);
          await c.fs.remove("contract/copy.db", appData);
          return {
            folder: top.find((e) => e.name === "contract"),
            inside,
            written,
            after: await c.fs.exists("contract/copy.db", appData),
          };
        },
        size,
      );
      assert.deepEqual(listed, {
        folder: {
          name: "contract",
          isFile: false,
          isDirectory: true,
          isSymlink: false,
        },
        inside: [
          {
            name: "copy.db",
            isFile: true,
            isDirectory: false,
            isSymlink: false,
          },
        ],
        written: true,
        after: false,
      });
      assert.ok(!existsSync(path.join(app!.dataDir, "contract/copy.db")));
    },
  );

  scenario(
    "download_database brings a language from its signed address on the storage host, with progress",
    () => app,
    async () => {
      const signed = (await (
        await fetch(`${content.url}/api/de-de/download-url?t=${Date.now()}`)
      ).json()) as { download_url: string };
      const outcome = await withClients(
        app!.browser,
        async (c, url: string) => {
          const heard: number[] = [];
          const stop = await c.events.listen("download_progress", (e) => {
            const p = e.payload as { id: string; percent: number };
            if (p.id === "contract-de") heard.push(p.percent);
          });
          const record = await c.commands.downloadDatabaseFile({
            id: "contract-de",
            url,
            initial: "de-de",
            isCommon: false,
          });
          stop();
          const db = await c.sql.load(`sqlite:${record.file_path}`);
          const rows = await db.select<{ n: number }>(
            "SELECT count(*) AS n FROM sermons",
            [],
          );
          return {
            status: record.status,
            file: record.file_path,
            heard: heard.length > 0,
            last: heard[heard.length - 1],
            sermons: rows[0]!.n,
          };
        },
        signed.download_url,
      );
      assert.deepEqual(
        { ...outcome, sermons: outcome.sermons >= 12 },
        {
          status: "Completed",
          file: path.join(app!.dataDir, "de/vigil9q4x_de.db"),
          heard: true,
          last: 100,
          sermons: true,
        },
      );
    },
  );

  scenario(
    "open_file and a link reach the desktop's opener",
    () => app,
    async () => {
      const document = path.join(app!.downloadsDir, "contract.pdf");
      writeFileSync(document, "%PDF-1.4\n");
      const answers = await withClients(
        app!.browser,
        async (c, file: string) => {
          const opened = await c.commands.openFile(file);
          await c.links.openLink("https://prophettolmar.org/contract");
          return { opened };
        },
        document,
      );
      assert.deepEqual(answers, { opened: null });
      await eventually(
        async () => opener.calls(),
        (calls) =>
          calls.includes(`${document}\n`) &&
          calls.includes("https://prophettolmar.org/contract\n"),
        "the opener's recorded arguments",
      );
    },
  );

  scenario(
    "download_progress reaches two listeners of a real download; each unlisten stops its own",
    () => app,
    async () => {
      const browser = app!.browser;
      const dest = path.join(app!.downloadsDir, "contract-1.mp3");
      await withClients(
        browser,
        async (c, url: string, file: string) => {
          const w = window as unknown as {
            __contract: Record<string, unknown>;
          };
          const a: unknown[] = [];
          const b: unknown[] = [];
          const stopA = await c.events.listen("download_progress", (e) =>
            a.push(e.payload),
          );
          const stopB = await c.events.listen("download_progress", (e) =>
            b.push(e.payload),
          );
          w.__contract = { a, b, stopA, stopB };
          c.commands.downloadAudio({ id: "c1", url, fileFullPath: file }).then(
            (value) => (w.__contract.outcome = { value }),
            (e: Error) => (w.__contract.outcome = { failure: e.message }),
          );
        },
        `${content.url}/files/sermon.mp3?slow=1048576`,
        dest,
      );
      await eventually(
        () =>
          withClients(browser, async () => {
            const w = window as unknown as { __contract: { a: unknown[] } };
            return w.__contract.a.length;
          }),
        (n) => n >= 2,
        "the first listener hears the download",
      );
      const heardByA = await withClients(browser, async () => {
        const w = window as unknown as {
          __contract: { a: unknown[]; stopA: () => void };
        };
        w.__contract.stopA();
        return w.__contract.a.length;
      });
      const outcome = await eventually(
        () =>
          withClients(browser, async () => {
            const w = window as unknown as {
              __contract: { outcome?: { value?: unknown; failure?: string } };
            };
            return w.__contract.outcome ?? null;
          }),
        (o) => o !== null,
        "the download settles",
        30000,
      );
      const { a, b } = await withClients(browser, async () => {
        const w = window as unknown as {
          __contract: { a: unknown[]; b: unknown[]; stopB: () => void };
        };
        w.__contract.stopB();
        // JSON text, so the payloads' keys keep the order they arrived in.
        return {
          a: JSON.stringify(w.__contract.a),
          b: JSON.stringify(w.__contract.b),
        };
      });
      const heardA = JSON.parse(a) as Progress[];
      const heardB = JSON.parse(b) as Progress[];
      assert.equal(
        (outcome!.value as Progress)?.status,
        "Completed",
        outcome!.failure,
      );
      assert.equal(readFileSync(dest).length, AUDIO_BYTES);
      assert.equal(
        heardA.length,
        heardByA,
        "nothing reaches a stopped listener",
      );
      assert.ok(
        heardB.length > heardByA,
        "the other listener went on hearing the download",
      );
      assert.deepEqual(Object.keys(JSON.parse(b)[0] as object), [
        "id",
        "file_path",
        "percent",
        "downloaded_mb",
        "total_mb",
        "status",
      ]);
      assert.ok(heardB.every((p) => p.id === "c1"));
      assert.deepEqual(
        [
          heardB.at(-1)!.status,
          heardB.at(-1)!.percent,
          heardB.at(-1)!.total_mb,
        ],
        ["Completed", 100, 3],
      );

      // With both stopped, a second download's events still reach the page but no handler.
      const second = await withClients(
        browser,
        async (c, url: string, file: string) =>
          c.commands.downloadAudio({ id: "c2", url, fileFullPath: file }),
        `${content.url}/files/sermon.mp3`,
        path.join(app!.downloadsDir, "contract-2.mp3"),
      );
      assert.equal(second.status, "Completed");
      const delivered = await recordedEvents<Progress>(
        browser,
        "download_progress",
      );
      assert.ok(
        delivered.some((p) => p.id === "c2" && p.status === "Completed"),
      );
      const after = await withClients(browser, async () => {
        const w = window as unknown as {
          __contract: { a: unknown[]; b: unknown[] };
        };
        return [w.__contract.a.length, w.__contract.b.length];
      });
      assert.deepEqual(after, [heardA.length, heardB.length]);
    },
  );

  scenario(
    "cancel_download stops a running download: the call fails, the listener hears Cancelled",
    () => app,
    async () => {
      const browser = app!.browser;
      const dest = path.join(app!.downloadsDir, "contract-3.mp3");
      await withClients(
        browser,
        async (c, url: string, file: string) => {
          const w = window as unknown as {
            __cancel: Record<string, unknown>;
          };
          const heard: { status: string }[] = [];
          const stop = await c.events.listen("download_progress", (e) =>
            heard.push(e.payload as { status: string }),
          );
          w.__cancel = { heard, stop };
          c.commands.downloadAudio({ id: "c3", url, fileFullPath: file }).then(
            (value) => (w.__cancel.outcome = { value }),
            (e: Error) => (w.__cancel.outcome = { failure: e.message }),
          );
        },
        `${content.url}/files/sermon.mp3?slow=200000`,
        dest,
      );
      await eventually(
        () =>
          withClients(browser, async () => {
            const w = window as unknown as {
              __cancel: { heard: { status: string }[] };
            };
            return w.__cancel.heard.length;
          }),
        (n) => n > 0,
        "the slow download has started",
      );
      assert.equal(
        await withClients(browser, async (c) =>
          c.commands.cancelDownload("c3"),
        ),
        true,
      );
      const settled = await eventually(
        () =>
          withClients(browser, async () => {
            const w = window as unknown as {
              __cancel: {
                heard: { status: string }[];
                outcome?: { failure?: string };
                stop: () => void;
              };
            };
            if (!w.__cancel.outcome) return null;
            w.__cancel.stop();
            return {
              failure: w.__cancel.outcome.failure ?? "",
              last: w.__cancel.heard.at(-1)?.status,
            };
          }),
        (s) => s !== null,
        "the cancelled download settles",
      );
      assert.match(settled!.failure, /Download cancelled/);
      assert.equal(settled!.last, "Cancelled");
      assert.ok(!existsSync(dest));
      assert.equal(
        await withClients(browser, async (c) =>
          c.commands.cancelDownload("c3"),
        ),
        false,
      );
    },
  );

  scenario(
    "the updater finds the next release; a tampered package's progress reaches the page, then the refusal",
    () => app,
    async () => {
      const before = sha(installed);
      const result = await withClients(app!.browser, async (c) => {
        const update = await c.updater.check();
        if (!update) return { update };
        const events: unknown[] = [];
        const failure = await c.updater
          .downloadAndInstall(update, (e) => events.push(e))
          .then(
            () => "installed",
            (e: Error) => e.message,
          );
        return { update: JSON.stringify(update), events, failure };
      });
      assert.ok(result.update, "an update is offered");
      const update = JSON.parse(result.update) as Record<string, unknown>;
      assert.deepEqual(Object.keys(update), [
        "rid",
        "version",
        "currentVersion",
        "date",
        "body",
      ]);
      assert.deepEqual(
        [update.version, update.currentVersion, update.body],
        ["1.2.0", "1.1.3", "Next release"],
      );
      assert.match(result.failure!, /signature/i);
      const events = result.events as {
        event: string;
        data: Record<string, number>;
      }[];
      assert.equal(events[0]?.event, "Started");
      assert.ok(events[0]!.data.contentLength! > 1000000);
      assert.ok(events.filter((e) => e.event === "Progress").length >= 1);
      assert.ok(
        !events.some((e) => e.event === "Finished"),
        "a refused package never looks finished",
      );
      assert.equal(
        sha(installed),
        before,
        "the installed program is untouched",
      );
    },
  );
});
