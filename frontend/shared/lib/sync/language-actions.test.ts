import { existsSync, readFileSync } from "node:fs";
import path from "node:path";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  databaseBytes,
  LANGUAGE_SCHEMA,
  languageDatabase,
} from "../bridge/testing/fixture-databases";
import {
  clearContentApiBase,
  installNodeTransport,
  setContentApiBase,
} from "../bridge/testing/test-bridge";
import type { DownloadProgress } from "../data/download-progress";
import { deleteLanguage, downloadLanguage } from "./language-actions";
import { startContentService, type ContentService } from "./testing/content-service";
import { refreshContent } from "./refresh-content";
import { LANGUAGES_TO_UPDATE_KEY, readLanguagesToUpdate, readLastUpdates } from "./update-stores";

const transport = installNodeTransport();
let service: ContentService;

const SPANISH = databaseBytes(
  `${LANGUAGE_SCHEMA} INSERT INTO sermons (id, title) VALUES (1, 'Fe');`,
);
const spanishFile = () => path.join(transport().directory("AppData"), "es", "vigil9q4x_es.db");

beforeEach(async () => {
  service = await startContentService();
  service.databases.set("es-es", SPANISH);
  setContentApiBase(service.url);
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "log").mockImplementation(() => {});
});

afterEach(async () => {
  await service.close();
  clearContentApiBase();
  localStorage.clear();
  vi.restoreAllMocks();
});

const DONE = { state: "done" };

describe("language database actions", () => {
  it("downloads a language with progress and records it as applied from now", async () => {
    const seen: DownloadProgress[] = [];
    service.chunk = 4096;
    expect(await downloadLanguage("es-es", { onProgress: (p) => seen.push(p) })).toEqual(DONE);
    expect(readFileSync(spanishFile())).toEqual(Buffer.from(SPANISH));
    expect(seen.length).toBeGreaterThan(1);
    expect(seen.at(-1)?.percent).toBe(100);
    const [applied] = readLastUpdates();
    expect(applied?.langue).toBe("es-es");
    expect(Date.now() - Date.parse(applied!.updated_at)).toBeLessThan(60_000);
  });

  it("an update replaces the file and records its release as applied", async () => {
    languageDatabase(transport(), "es");
    localStorage.setItem(LANGUAGES_TO_UPDATE_KEY, JSON.stringify(["fr-fr", "es-es"]));
    const waiting = { langue: "es-es", updated_at: "2026-05-01" };
    expect(await downloadLanguage("es-es", { update: waiting })).toEqual(DONE);
    expect(readFileSync(spanishFile())).toEqual(Buffer.from(SPANISH));
    expect(readLastUpdates()).toEqual([waiting]);
    expect(readLanguagesToUpdate()).toEqual(["fr-fr"]);
  });

  it("a cancelled update writes nothing and records nothing", async () => {
    const old = languageDatabase(transport(), "es");
    const before = readFileSync(old);
    service.chunk = 1024;
    let chunks = 0;
    const complete = await downloadLanguage("es-es", {
      update: { langue: "es-es", updated_at: "2026-05-01" },
      onProgress: () => chunks++,
      isCancelled: () => chunks >= 2,
    });
    expect(complete).toEqual({ state: "cancelled" });
    expect(readFileSync(old)).toEqual(before);
    expect(readLastUpdates()).toEqual([]);
  });

  it("an update that is not a database keeps the old copy, records nothing and is not complete", async () => {
    const old = languageDatabase(transport(), "es");
    const before = readFileSync(old);
    service.databases.set("es-es", new TextEncoder().encode("<html>maintenance</html>"));
    const seen: DownloadProgress[] = [];
    const complete = await downloadLanguage("es-es", {
      update: { langue: "es-es", updated_at: "2026-05-01" },
      onProgress: (p) => seen.push(p),
    });
    expect(complete).toEqual({ state: "failed", reason: "bad_answer" });
    expect(readFileSync(old)).toEqual(before);
    expect(readLastUpdates()).toEqual([]);
    expect(seen.map((p) => p.percent)).not.toContain(100);
  });

  it("a language the service does not have leaves nothing behind", async () => {
    expect(await downloadLanguage("de-de")).toEqual({ state: "failed", reason: "bad_answer" });
    expect(existsSync(path.join(transport().directory("AppData"), "de", "vigil9q4x_de.db"))).toBe(
      false,
    );
  });

  it("deletes a language database, and reports deleting one that is not there", async () => {
    const file = languageDatabase(transport(), "es");
    await deleteLanguage("es-es");
    expect(existsSync(file)).toBe(false);
    await expect(deleteLanguage("es-es")).rejects.toThrow();
    expect(console.error).toHaveBeenCalledWith("Error deleting database:", expect.anything());
  });
});

describe("refreshContent", () => {
  it("scans, then runs the update check and the other task with the installed languages", async () => {
    languageDatabase(transport(), "fr");
    const alongside = vi.fn(() => Promise.reject(new Error("notifications down")));
    service.releases = [{ langue: "fr-fr", updated_at: "2026-01-01" }];
    await refreshContent("fr-fr", alongside);
    expect(alongside).toHaveBeenCalledWith(["fr-fr"], "fr-fr");
    expect(readLastUpdates()).toEqual(service.releases);
    expect(console.error).toHaveBeenCalledWith(
      "Error fetching updates:",
      expect.objectContaining({ message: "notifications down" }),
    );
  });
});
