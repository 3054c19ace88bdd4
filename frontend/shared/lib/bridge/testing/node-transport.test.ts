// @vitest-environment node
import { existsSync, readFileSync, renameSync, statSync } from "node:fs";
import path from "node:path";
import { describe, expect, it, vi } from "vitest";
import {
  cancelDownload,
  downloadAudio,
  fetchBlob,
  type ProgressRecord,
  resolveDbInfo,
} from "../commands";
import { listen } from "../events";
import { exists, mkdir, readFile, writeFile } from "../fs";
import { load } from "../sql";
import { writeDatabase } from "./fixture-databases";
import { startLocalServer } from "./local-http-server";
import { installNodeTransport } from "./test-bridge";

const transport = installNodeTransport();

const names = { appDbName: "vigil9q4x", commonDbName: "common" };

describe("resolve_db_info", () => {
  it.each([
    [
      "fr-fr",
      false,
      { subdir: "fr", lang: "fr", dbname: "vigil9q4x_fr.db", dbpath: "fr/vigil9q4x_fr.db" },
    ],
    [
      "cn-zh",
      false,
      { subdir: "cn", lang: "zh", dbname: "vigil9q4x_zh.db", dbpath: "cn/vigil9q4x_zh.db" },
    ],
    [
      "FR-Fr",
      false,
      { subdir: "fr", lang: "fr", dbname: "vigil9q4x_fr.db", dbpath: "fr/vigil9q4x_fr.db" },
    ],
    [
      "en-en",
      true,
      { subdir: "common", lang: "en", dbname: "common.db", dbpath: "common/common.db" },
    ],
  ])("%s (common: %s)", async (initial, isCommon, expected) => {
    const info = await resolveDbInfo({ initial, isCommon, ...names });
    expect(info).toEqual({ ...expected, is_common: isCommon });
    expect(Object.keys(info)).toEqual(["subdir", "lang", "dbname", "dbpath", "is_common"]);
  });

  it.each(["fr", "fr_fr", "fr-frenc", "f1-fr", "fr-fr\n"])("refuses %j", async (initial) => {
    await expect(resolveDbInfo({ initial, isCommon: true, ...names })).rejects.toThrow(
      `Invalid format: ${initial} must be in the format 'AA-AA{BC}'`,
    );
  });
});

describe("SQL service", () => {
  it("refuses a missing file without creating it", async () => {
    const file = path.join(transport().directory("AppData"), "none.db");
    await expect(load(`sqlite:${file}`)).rejects.toThrow(/unable to open/);
    expect(await exists("none.db", { baseDir: "AppData" })).toBe(false);
  });

  it("answers NULL as null and binds values in order", async () => {
    const file = path.join(transport().directory("AppData"), "t.db");
    writeDatabase(
      file,
      "CREATE TABLE t (id INTEGER, name TEXT, r REAL); INSERT INTO t VALUES (1, NULL, 1.5), (2, 'b', 2);",
    );
    const db = await load(`sqlite:${file}`);
    expect(await db.select("SELECT * FROM t WHERE id >= ? AND r < ?", [1, 2])).toEqual([
      { id: 1, name: null, r: 1.5 },
    ]);
  });

  it("asks rows as arrays and gives callers the objects the object form answers", async () => {
    const file = path.join(transport().directory("AppData"), "forms.db");
    writeDatabase(
      file,
      "CREATE TABLE t (z INTEGER, a REAL, m TEXT, n TEXT, b BLOB);" +
        "INSERT INTO t VALUES (3, 2.5, 'héllo', NULL, x'00FF10'), (1, 0, '', 'x', x'');",
    );
    const db = await load(`sqlite:${file}`);
    for (const query of [
      "SELECT * FROM t ORDER BY z",
      "SELECT * FROM t WHERE z < 0",
      // A repeated name: its first place, its last value.
      "SELECT z, m AS z, n FROM t ORDER BY z",
    ]) {
      const objects = await transport().call("plugin:sql|select", {
        db: db.path,
        query,
        values: [],
      });
      const rows = await db.select(query);
      expect(rows, query).toEqual(objects);
      expect(
        rows.map((r) => Object.keys(r)),
        query,
      ).toEqual((objects as Record<string, unknown>[]).map((r) => Object.keys(r)));
    }
    expect(
      transport()
        .callsOf("plugin:sql|select")
        .slice(-6)
        .map((c) => c.args.form),
    ).toEqual([undefined, "arrays", undefined, "arrays", undefined, "arrays"]);
  });

  it("reopens a file that was replaced", async () => {
    const dir = transport().directory("AppData");
    const file = path.join(dir, "t.db");
    writeDatabase(file, "CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('old');");
    const db = await load(`sqlite:${file}`);
    expect(await db.select("SELECT v FROM t")).toEqual([{ v: "old" }]);
    writeDatabase(
      path.join(dir, "new.db"),
      "CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('new');",
    );
    renameSync(path.join(dir, "new.db"), file);
    expect(await (await load(`sqlite:${file}`)).select("SELECT v FROM t")).toEqual([{ v: "new" }]);
  });
});

describe("file service", () => {
  it("writes and reads raw bytes under the base folder", async () => {
    await mkdir("a/b", { baseDir: "AppData", recursive: true });
    const bytes = new Uint8Array([0, 255, 7, 128]);
    await writeFile("a/b/f.bin", bytes, { baseDir: "AppData" });
    expect(await readFile("a/b/f.bin", { baseDir: "AppData" })).toEqual(bytes);
    expect(statSync(path.join(transport().directory("AppData"), "a/b/f.bin")).size).toBe(4);
  });

  it.each(["../outside.txt", "a/../../outside.txt", "/etc/passwd"])("refuses %s", async (p) => {
    await expect(exists(p, { baseDir: "Download" })).rejects.toThrow(/path not allowed/);
  });
});

describe("fetch_blob", () => {
  it("answers the stored bytes, and an error for a missing name", async () => {
    const file = path.join(transport().directory("AppData"), "img.db");
    writeDatabase(file, "CREATE TABLE image_sermons (name TEXT, file BLOB);", (db) =>
      db.prepare("INSERT INTO image_sermons VALUES (?, ?)").run("c1", Buffer.from([1, 2, 3])),
    );
    expect(await fetchBlob({ dbPath: file, name: "c1" })).toEqual(new Uint8Array([1, 2, 3]));
    await expect(fetchBlob({ dbPath: file, name: "zz" })).rejects.toThrow();
  });
});

describe("download_audio", () => {
  it("streams to the destination, reports each chunk, and stops once cancelled", async () => {
    const body = new Uint8Array(3000).fill(7);
    let release = () => {};
    const held = new Promise<void>((resolve) => (release = resolve));
    const server = await startLocalServer((req, res) => {
      if (req.url === "/missing") {
        res.statusCode = 404;
        return void res.end();
      }
      res.setHeader("Content-Length", body.length);
      res.write(body.subarray(0, 1000));
      // "/b" holds the rest back until the test has cancelled.
      void (req.url === "/b" ? held : Promise.resolve()).then(() => res.end(body.subarray(1000)));
    });
    try {
      const events: ProgressRecord[] = [];
      const stop = await listen("download_progress", (e) =>
        events.push(e.payload as ProgressRecord),
      );
      const target = path.join(transport().directory("Download"), "a.mp3");

      const done = await downloadAudio({ id: "1", url: `${server.url}/a`, fileFullPath: target });
      expect(done).toMatchObject({ id: "1", file_path: target, percent: 100, status: "Completed" });
      expect(readFileSync(target)).toEqual(Buffer.from(body));
      expect(events.at(-1)?.status).toBe("Completed");
      expect(events.filter((e) => e.status === "Downloading").length).toBeGreaterThan(0);

      await expect(
        downloadAudio({ id: "2", url: `${server.url}/missing`, fileFullPath: target + "2" }),
      ).rejects.toThrow("Upstream error");

      const second = path.join(transport().directory("Download"), "b.mp3");
      const running = downloadAudio({ id: "3", url: `${server.url}/b`, fileFullPath: second });
      await vi.waitFor(() => expect(events.some((e) => e.id === "3")).toBe(true));
      expect(await cancelDownload("3")).toBe(true);
      release();
      await expect(running).rejects.toThrow("Download cancelled");
      expect(existsSync(second)).toBe(false);
      expect(existsSync(second.replace(/mp3$/, "tmp"))).toBe(false);
      expect(await cancelDownload("3")).toBe(false);
      stop();
    } finally {
      await server.close();
    }
  });
});
