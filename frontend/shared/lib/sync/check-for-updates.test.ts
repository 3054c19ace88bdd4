import { readFileSync } from "node:fs";
import Database from "better-sqlite3";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import {
  COMMON_SCHEMA,
  commonDatabase,
  databaseBytes,
  languageDatabase,
} from "../bridge/testing/fixture-databases";
import {
  clearContentApiBase,
  installNodeTransport,
  setContentApiBase,
} from "../bridge/testing/test-bridge";
import { checkForUpdates } from "./check-for-updates";
import { scanInstalledLanguages } from "./installed-languages";
import { markUpdateApplied, pendingUpdateFor } from "./pending-updates";
import { startContentService, type ContentService } from "./testing/content-service";
import {
  AVAILABLE_UPDATES_KEY,
  LANGUAGES_TO_UPDATE_KEY,
  LAST_UPDATES_KEY,
  readLanguagesToUpdate,
  readLastUpdates,
} from "./update-stores";

const transport = installNodeTransport();
let service: ContentService;
let logged: MockInstance<typeof console.error>;

const commonRow = (date: string) =>
  `INSERT INTO langue_last_updateds (langue, updated_at) VALUES ('common', '${date}');`;
const NEW_COMMON = databaseBytes(`${COMMON_SCHEMA} ${commonRow("2026-06-01T00:00:00Z")}`);

/** The date the installed common database says it was produced, or "none". */
function installedCommonDate(): string {
  const db = new Database(commonDatabasePath(), { readonly: true });
  try {
    const row = db
      .prepare("SELECT updated_at FROM langue_last_updateds WHERE langue = 'common'")
      .get() as { updated_at: string } | undefined;
    return row?.updated_at ?? "none";
  } finally {
    db.close();
  }
}

let commonDatabasePath: () => string;

beforeEach(async () => {
  service = await startContentService();
  service.databases.set("common", NEW_COMMON);
  setContentApiBase(service.url);
  logged = vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "log").mockImplementation(() => {});
  const file = commonDatabase(transport(), commonRow("2026-01-01T00:00:00Z"));
  commonDatabasePath = () => file;
});

afterEach(async () => {
  await service.close();
  clearContentApiBase();
  localStorage.clear();
  vi.restoreAllMocks();
});

const release = (langue: string, updated_at: string) => ({ langue, updated_at, id: 1 });

describe("checkForUpdates", () => {
  it("asks for the installed languages in scan order, then common", async () => {
    languageDatabase(transport(), "fr");
    await checkForUpdates("fr-fr", await scanInstalledLanguages());
    await checkForUpdates("fr-fr", []);
    expect(service.requests).toEqual([
      "/api/fr-fr/langue-releases/all-new-updates?langs%5B%5D=fr-fr&langs%5B%5D=common",
      "/api/fr-fr/langue-releases/all-new-updates?langs%5B%5D=common",
    ]);
  });

  it("never stores release records of the wrong shape", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const good = release("fr-fr", "2026-02-01T00:00:00Z");
    service.releases = [
      null,
      { langue: 5, updated_at: "2026-02-01" },
      { langue: "fr-fr", updated_at: "soon" },
      { langue: "es-es" },
      good,
    ] as never;
    await checkForUpdates("fr-fr", ["fr-fr", "es-es"]);
    for (const key of [AVAILABLE_UPDATES_KEY, LAST_UPDATES_KEY])
      expect(JSON.parse(localStorage.getItem(key) ?? "")).toEqual([good]);
    expect(pendingUpdateFor("es-es")).toBeUndefined();
  });

  it("seeds the applied dates on the first check, so only a later release flags a language", async () => {
    service.releases = [release("fr-fr", "2026-02-01T00:00:00Z"), release("es-es", "2026-02-01")];
    await checkForUpdates("fr-fr", ["fr-fr", "es-es"]);
    expect(JSON.parse(localStorage.getItem(AVAILABLE_UPDATES_KEY) ?? "")).toEqual(service.releases);
    expect(readLastUpdates()).toEqual(service.releases);
    expect(pendingUpdateFor("fr-fr")).toBeUndefined();

    service.releases = [release("fr-fr", "2026-03-01T00:00:00Z"), release("es-es", "2026-02-01")];
    await checkForUpdates("fr-fr", ["fr-fr", "es-es"]);
    // The applied dates are not seeded again.
    expect(readLastUpdates()[0]?.updated_at).toBe("2026-02-01T00:00:00Z");
    const waiting = pendingUpdateFor("fr-fr");
    expect(waiting?.updated_at).toBe("2026-03-01T00:00:00Z");
    pendingUpdateFor("fr-fr");
    expect(readLanguagesToUpdate()).toEqual(["fr-fr"]);
    expect(pendingUpdateFor("es-es")).toBeUndefined();

    markUpdateApplied(waiting!);
    expect(readLanguagesToUpdate()).toEqual([]);
    expect(readLastUpdates().map((r) => [r.langue, r.updated_at])).toEqual([
      ["fr-fr", "2026-03-01T00:00:00Z"],
      ["es-es", "2026-02-01"],
    ]);
    expect(pendingUpdateFor("fr-fr")).toBeUndefined();
  });

  it.each([
    ["a language the seed did not list counts from 0", [], "2026-01-01", true],
    ["an unparsable release date never counts as later", [], "soon", false],
    ["an applied date that does not parse", [release("de-de", "garbage")], "2026-01-01", false],
  ])("pendingUpdateFor: %s", (_case, last, available, expected) => {
    localStorage.setItem(LAST_UPDATES_KEY, JSON.stringify(last));
    localStorage.setItem(AVAILABLE_UPDATES_KEY, JSON.stringify([release("de-de", available)]));
    expect(pendingUpdateFor("de-de") !== undefined).toBe(expected);
    expect(readLanguagesToUpdate()).toEqual(expected ? ["de-de"] : []);
  });

  it.each([
    ["a newer common release replaces the installed copy", "2026-06-01T00:00:00Z", true],
    ["the same date leaves it", "2026-01-01T00:00:00Z", false],
    ["an older date leaves it", "2025-01-01", false],
    ["an unparsable date leaves it", "tomorrow", false],
  ])("%s", async (_case, date, replaced) => {
    service.releases = [release("common", date)];
    await checkForUpdates("fr-fr", []);
    expect(installedCommonDate()).toBe(replaced ? "2026-06-01T00:00:00Z" : "2026-01-01T00:00:00Z");
  });

  it("replaces a common database that has no date of its own", async () => {
    commonDatabase(transport());
    service.releases = [release("common", "2020-01-01")];
    await checkForUpdates("fr-fr", []);
    expect(readFileSync(commonDatabasePath())).toEqual(Buffer.from(NEW_COMMON));
  });

  it("leaves the common database alone when the answer does not name it", async () => {
    service.releases = [release("fr-fr", "2030-01-01")];
    await checkForUpdates("fr-fr", ["fr-fr"]);
    expect(installedCommonDate()).toBe("2026-01-01T00:00:00Z");
    expect(service.requests.some((r) => r.includes("download-url"))).toBe(false);
  });

  it("logs a failed request and keeps every stored list", async () => {
    const stored = {
      [AVAILABLE_UPDATES_KEY]: JSON.stringify([release("fr-fr", "2026-01-01")]),
      [LAST_UPDATES_KEY]: JSON.stringify([release("fr-fr", "2025-01-01")]),
      [LANGUAGES_TO_UPDATE_KEY]: JSON.stringify(["fr-fr"]),
    };
    for (const [key, value] of Object.entries(stored)) localStorage.setItem(key, value);
    service.releases = 503;
    await expect(checkForUpdates("fr-fr", ["fr-fr"])).resolves.toBeUndefined();
    expect(logged).toHaveBeenCalledWith(
      "Error fetching updates:",
      expect.objectContaining({ message: "HTTP error 503" }),
    );
    for (const [key, value] of Object.entries(stored))
      expect(localStorage.getItem(key)).toBe(value);
  });
});
