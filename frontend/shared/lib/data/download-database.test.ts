// @vitest-environment node
// Database downloads against a real HTTP server on 127.0.0.1; opens that download are tested in
// open-database.test.ts.
import { existsSync, readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { describe, expect, it, vi } from "vitest";
import { downloadDatabase } from "./download-database";
import type { DownloadProgress } from "./download-progress";
import { openDatabase } from "./open-database";
import { CONTENT, installDatabaseService } from "./testing/database-service";

const { transport, live, dbFile, address, installFile, loggedTexts, databaseCalls, fileRequests } =
  installDatabaseService();

describe("downloadDatabase", () => {
  it("has the host put the whole file in place, then reports 100 %", async () => {
    live.behaviour.chunk = 4096;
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

    const [signed, file] = live.server.requests;
    expect(signed).toMatch(/^\/api\/fr-fr\/download-url\?t=\d{13}$/);
    expect(file).toBe("/files/api/fr-fr/download-url.db");
    // The bytes never pass through the page: the host fetches them from the signed address.
    expect(databaseCalls()).toEqual([
      {
        cmd: "download_database",
        args: {
          id: expect.stringMatching(/^database:fr\/vigil9q4x_fr\.db:\d+$/),
          url: `${live.server.url}${file}`,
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
    Object.assign(live.behaviour, failure);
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
    live.behaviour.chunk = 1024;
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
      live.behaviour.chunk = 1024;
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
