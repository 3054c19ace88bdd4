// @vitest-environment node
// Opening a content database: fetched first when it is missing (from a real HTTP server on
// 127.0.0.1), then kept.
import { existsSync, rmSync } from "node:fs";
import path from "node:path";
import { describe, expect, it, vi } from "vitest";
import { databaseBytes, LANGUAGE_SCHEMA } from "../bridge/testing/fixture-databases";
import { openDatabase } from "./open-database";
import { CONTENT, installDatabaseService } from "./testing/database-service";

const { transport, live, dbFile, installFile, loggedTexts, databaseCalls, fileRequests } =
  installDatabaseService();

describe("openDatabase of a missing database", () => {
  it("downloads it first, then loads it", async () => {
    expect(existsSync(path.dirname(dbFile()))).toBe(false);
    const db = await openDatabase("fr-fr");
    expect(await db.select("SELECT title FROM sermons")).toEqual([{ title: "Downloaded" }]);
    expect(db.path).toBe(`sqlite:${dbFile()}`);
  });

  it("downloads the common database from its own address", async () => {
    await openDatabase("pt-pt", true);
    expect(live.server.requests[0]).toMatch(/^\/api\/common\/download-url\?t=/);
    expect(databaseCalls()[0]?.args).toMatchObject({ initial: "pt-pt", isCommon: true });
  });

  it("goes on to the load when the download fails, so the caller sees the load error", async () => {
    live.behaviour.contentLength = false;
    await expect(openDatabase("fr-fr")).rejects.toThrow(/unable to open/);
    expect(loggedTexts().join("\n")).toContain("No content-length header in response.");
  });

  it("downloads once when two opens ask for it at the same time", async () => {
    live.behaviour.chunk = 2048;
    const [a, b] = await Promise.all([openDatabase("fr-fr"), openDatabase("fr-fr")]);
    expect(await a.select("SELECT count(*) AS n FROM sermons")).toEqual([{ n: 1 }]);
    expect(await b.select("SELECT count(*) AS n FROM sermons")).toEqual([{ n: 1 }]);
    expect(live.server.requests.filter((r) => r.includes("download-url?"))).toHaveLength(1);
    expect(fileRequests()).toHaveLength(1);
    expect(databaseCalls()).toHaveLength(1);
  });

  it("downloads once when a second open looks at the disk while the first download ends", async () => {
    live.behaviour.chunk = 2048;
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
    expect(live.server.requests).toEqual([]);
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
    expect(live.server.requests).toEqual([]);
  });
});
