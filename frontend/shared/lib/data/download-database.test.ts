// @vitest-environment node
// Database downloads against a real HTTP server on 127.0.0.1.
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import { afterEach, beforeEach, describe, expect, it, type MockInstance, vi } from "vitest";
import { databaseBytes, LANGUAGE_SCHEMA } from "../bridge/testing/fixture-databases";
import { type LocalServer, startLocalServer } from "../bridge/testing/local-http-server";
import {
  clearContentApiBase,
  setContentApiBase,
  installNodeTransport,
} from "../bridge/testing/test-bridge";
import { downloadDatabase } from "./download-database";
import type { DownloadProgress } from "./download-progress";
import { openDatabase } from "./open-database";

const transport = installNodeTransport();

const CONTENT = databaseBytes(
  `${LANGUAGE_SCHEMA} INSERT INTO sermons (id, number, chapter, title) VALUES (1, 1, 'C', 'Downloaded');`,
);

interface Behaviour {
  signedStatus?: number;
  fileStatus?: number;
  contentLength?: boolean;
  /** Bytes a chunk; the body is sent in pieces with a pause between them. */
  chunk?: number;
  /** Served instead of the database. */
  body?: Uint8Array;
}

let server: LocalServer;
let behaviour: Behaviour;
let logged: MockInstance<typeof console.error>;

beforeEach(async () => {
  behaviour = {};
  server = await startLocalServer((_req, res, url) => {
    if (url.pathname.endsWith("/download-url")) {
      res.statusCode = behaviour.signedStatus ?? 200;
      res.setHeader("Content-Type", "application/json");
      res.end(JSON.stringify({ download_url: `${server.url}/files${url.pathname}.db` }));
      return;
    }
    res.statusCode = behaviour.fileStatus ?? 200;
    const body = behaviour.body ?? CONTENT;
    if (behaviour.contentLength !== false) res.setHeader("Content-Length", body.length);
    const size = behaviour.chunk ?? body.length;
    let offset = 0;
    const next = () => {
      if (res.destroyed) return;
      if (offset >= body.length) return void res.end();
      res.write(body.subarray(offset, offset + size));
      offset += size;
      setTimeout(next, 5);
    };
    next();
  });
  setContentApiBase(server.url);
  logged = vi.spyOn(console, "error").mockImplementation(() => {});
});

afterEach(async () => {
  logged.mockRestore();
  clearContentApiBase();
  await server.close();
});

const dbFile = () => path.join(transport().directory("AppData"), "fr", "vigil9q4x_fr.db");
const address = () => `${server.url}/api/fr-fr/download-url`;
const installFile = (content: string | Uint8Array) => {
  mkdirSync(path.dirname(dbFile()), { recursive: true });
  writeFileSync(dbFile(), content);
};
const loggedTexts = () => logged.mock.calls.map((args) => args.map(String).join(" "));

const databaseCalls = () => transport().callsOf("download_database");
const fileRequests = () => server.requests.filter((r) => r.startsWith("/files/"));

describe("downloadDatabase", () => {
  it("has the host put the whole file in place, then reports 100 %", async () => {
    behaviour.chunk = 4096;
    const progress: DownloadProgress[] = [];
    // A first download: the language's folder is not there yet, and the host makes it.
    expect(existsSync(path.dirname(dbFile()))).toBe(false);
    expect(await downloadDatabase(address(), "fr-fr", false, (p) => progress.push(p))).toBe(true);
    expect(transport().callsOf("plugin:fs|mkdir")).toEqual([]);

    expect(new Uint8Array(readFileSync(dbFile()))).toEqual(CONTENT);
    expect(progress.length).toBeGreaterThan(2);
    const size = Math.round((CONTENT.length / 1048576) * 10) / 10;
    expect(progress.at(-1)).toEqual({ percent: 100, downloadSize: size, totalSize: size });
    const percents = progress.map((p) => p.percent);
    expect([...percents].sort((a, b) => a - b)).toEqual(percents);
    // Only the report that comes once the file is in place says 100.
    expect(percents.filter((p) => p === 100)).toHaveLength(1);

    const [signed, file] = server.requests;
    expect(signed).toMatch(/^\/api\/fr-fr\/download-url\?t=\d{13}$/);
    expect(file).toBe("/files/api/fr-fr/download-url.db");
    // The bytes never pass through the page: the host fetches them from the signed address.
    expect(databaseCalls()).toEqual([
      {
        cmd: "download_database",
        args: {
          id: expect.stringMatching(/^database:fr\/vigil9q4x_fr\.db:\d+$/),
          url: `${server.url}${file}`,
          initial: "fr-fr",
          isCommon: false,
        },
      },
    ]);
    expect(transport().callsOf("plugin:fs|write_file")).toEqual([]);
    expect(loggedTexts()).toEqual([]);
  });

  it.each([
    ["a failed signed-url request", { signedStatus: 500 }, "Failed to fetch signed url."],
    ["a failed file request", { fileStatus: 404 }, "Failed to fetch file."],
    ["no Content-Length", { contentLength: false }, "No content-length header in response."],
    [
      "a page that is not a database",
      { body: new TextEncoder().encode("<!doctype html><h1>Bad Gateway</h1>") },
      "file is not a database",
    ],
  ])("after %s, logs and leaves the earlier file untouched", async (_case, failure, text) => {
    Object.assign(behaviour, failure);
    installFile("earlier copy");
    const progress: DownloadProgress[] = [];

    expect(await downloadDatabase(address(), "fr-fr", false, (p) => progress.push(p))).toBe(false);

    expect(readFileSync(dbFile(), "utf8")).toBe("earlier copy");
    expect(progress.filter((p) => p.percent === 100)).toEqual([]);
    expect(loggedTexts().join("\n")).toContain(text);
  });

  it("reports 100 % from the host's answer when its final event comes after it", async () => {
    const t = transport();
    const emit = t.emit.bind(t);
    const late: [string, unknown][] = [];
    vi.spyOn(t, "emit").mockImplementation((event, payload) => {
      if ((payload as { status?: string }).status === "Completed") late.push([event, payload]);
      else emit(event, payload);
    });
    const progress: DownloadProgress[] = [];
    expect(await downloadDatabase(address(), "fr-fr", false, (p) => progress.push(p))).toBe(true);
    for (const [event, payload] of late) emit(event, payload);
    expect(progress.filter((p) => p.percent === 100)).toHaveLength(1);
    expect(progress.at(-1)?.percent).toBe(100);
  });

  it("stops before the first chunk when cancelled: nothing written, no progress", async () => {
    const progress = vi.fn();
    expect(await downloadDatabase(address(), "fr-fr", false, progress, () => true)).toBe(false);
    expect(progress).not.toHaveBeenCalled();
    expect(existsSync(dbFile())).toBe(false);
    expect(databaseCalls()).toEqual([]);
    expect(loggedTexts().join("\n")).toContain("Download cancelled by user.");
  });

  it("stops between chunks once cancelled, and leaves nothing beside the earlier file", async () => {
    behaviour.chunk = 1024;
    installFile("earlier copy");
    let reports = 0;
    const written = await downloadDatabase(
      address(),
      "fr-fr",
      false,
      () => reports++,
      () => reports >= 2,
    );
    expect(written).toBe(false);
    expect(reports).toBe(2);
    expect(readFileSync(dbFile(), "utf8")).toBe("earlier copy");
    expect(readdirSync(path.dirname(dbFile()))).toEqual(["vigil9q4x_fr.db"]);
    expect(loggedTexts().join("\n")).toContain("Download cancelled by user.");
  });

  it("never fails towards its caller, even for a bad locale", async () => {
    expect(await downloadDatabase(address(), "fr")).toBe(false);
    expect(loggedTexts().join("\n")).toContain("Invalid format: fr");
  });
});

describe("a download shared by two requests", () => {
  // The language menu's download, cancelled by the user after two reports, and a screen's open of
  // the same database that started first or joined later.
  it.each([
    ["the screen first", true],
    ["the menu first", false],
  ])(
    "one cancel stops it for both, writes nothing, and a new request fetches again (%s)",
    async (_order, screenFirst) => {
      behaviour.chunk = 1024;
      let reports = 0;
      const menu = () =>
        downloadDatabase(
          address(),
          "fr-fr",
          false,
          () => reports++,
          () => reports >= 2,
        );
      const screen = () => openDatabase("fr-fr");
      const [menuResult, screenResult] = await (screenFirst
        ? Promise.allSettled([screen(), menu()]).then(([s, m]) => [m, s])
        : Promise.allSettled([menu(), screen()]));

      expect(menuResult).toEqual({ status: "fulfilled", value: false });
      expect(screenResult).toMatchObject({
        status: "rejected",
        reason: { message: /unable to open/ },
      });
      expect(reports).toBe(2);
      expect(existsSync(dbFile())).toBe(false);
      expect(fileRequests()).toHaveLength(1);

      const db = await openDatabase("fr-fr");
      expect(await db.select("SELECT title FROM sermons")).toEqual([{ title: "Downloaded" }]);
      expect(fileRequests()).toHaveLength(2);
    },
  );
});

describe("openDatabase of a missing database", () => {
  it("downloads it first, then loads it", async () => {
    expect(existsSync(path.dirname(dbFile()))).toBe(false);
    const db = await openDatabase("fr-fr");
    expect(await db.select("SELECT title FROM sermons")).toEqual([{ title: "Downloaded" }]);
    expect(db.path).toBe(`sqlite:${dbFile()}`);
  });

  it("downloads the common database from its own address", async () => {
    await openDatabase("pt-pt", true);
    expect(server.requests[0]).toMatch(/^\/api\/common\/download-url\?t=/);
    expect(databaseCalls()[0]?.args).toMatchObject({ initial: "pt-pt", isCommon: true });
  });

  it("goes on to the load when the download fails, so the caller sees the load error", async () => {
    behaviour.contentLength = false;
    await expect(openDatabase("fr-fr")).rejects.toThrow(/unable to open/);
    expect(loggedTexts().join("\n")).toContain("No content-length header in response.");
  });

  it("downloads once when two opens ask for it at the same time", async () => {
    behaviour.chunk = 2048;
    const [a, b] = await Promise.all([openDatabase("fr-fr"), openDatabase("fr-fr")]);
    expect(await a.select("SELECT count(*) AS n FROM sermons")).toEqual([{ n: 1 }]);
    expect(await b.select("SELECT count(*) AS n FROM sermons")).toEqual([{ n: 1 }]);
    expect(server.requests.filter((r) => r.includes("download-url?"))).toHaveLength(1);
    expect(fileRequests()).toHaveLength(1);
    expect(databaseCalls()).toHaveLength(1);
  });

  it("downloads once when a second open looks at the disk while the first download ends", async () => {
    behaviour.chunk = 2048;
    const t = transport();
    const call = t.call.bind(t);
    const opens: Promise<unknown>[] = [];
    let looks = 0;
    vi.spyOn(t, "call").mockImplementation(async (cmd, args) => {
      const answer = await call(cmd, args);
      // The second open's look at the disk ("absent") reaches it only once the first is done.
      if (cmd === "plugin:fs|exists" && ++looks === 2) await opens[0];
      return answer;
    });
    opens.push(openDatabase("fr-fr"));
    await vi.waitFor(() => expect(databaseCalls()).toHaveLength(1));
    const second = await openDatabase("fr-fr");
    await opens[0];
    expect(await second.select("SELECT count(*) AS n FROM sermons")).toEqual([{ n: 1 }]);
    expect(fileRequests()).toHaveLength(1);
    expect(databaseCalls()).toHaveLength(1);
  });

  it("opens an installed database without asking the network", async () => {
    installFile(CONTENT);
    await openDatabase("fr-fr");
    expect(server.requests).toEqual([]);
  });
});

describe("an opened database", () => {
  const nonSelectCalls = () =>
    transport().calls.filter((c) => c.cmd !== "plugin:sql|select").length;

  it("is kept: a later open makes no calls before its queries", async () => {
    installFile(CONTENT);
    await openDatabase("fr-fr");
    const before = nonSelectCalls();
    const again = await openDatabase("fr-fr");
    expect(await again.select("SELECT title FROM sermons")).toEqual([{ title: "Downloaded" }]);
    expect(nonSelectCalls()).toBe(before);
  });

  it("is fetched again once deleted behind the page, and the query answers", async () => {
    installFile(
      databaseBytes(
        `${LANGUAGE_SCHEMA} INSERT INTO sermons (id, number, chapter, title) VALUES (1, 1, 'C', 'Installed');`,
      ),
    );
    const db = await openDatabase("fr-fr");
    expect(await db.select("SELECT title FROM sermons")).toEqual([{ title: "Installed" }]);
    rmSync(dbFile());
    const later = await openDatabase("fr-fr");
    expect(await later.select("SELECT title FROM sermons")).toEqual([{ title: "Downloaded" }]);
    expect(fileRequests()).toHaveLength(1);
  });

  it("passes a query's own failure on and stays kept", async () => {
    installFile(CONTENT);
    const db = await openDatabase("fr-fr");
    await expect(db.select("SELECT title FROM nowhere")).rejects.toThrow(/no such table/);
    const before = nonSelectCalls();
    await openDatabase("fr-fr");
    expect(nonSelectCalls()).toBe(before);
    expect(server.requests).toEqual([]);
  });
});
