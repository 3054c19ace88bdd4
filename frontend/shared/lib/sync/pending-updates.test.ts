// What counts as a waiting language update, against the lists in local storage.
import { afterEach, describe, expect, it } from "vitest";
import { markDownloaded, pendingUpdateFor } from "./pending-updates";
import {
  readLanguagesToUpdate,
  readLastUpdates,
  writeAvailableUpdates,
  writeLanguagesToUpdate,
  writeLastUpdates,
} from "./update-stores";

afterEach(() => localStorage.clear());

describe("pending updates", () => {
  it.each([
    ["the service's release is older than this machine's clock", "2026-03-01", "2026-06-01"],
    // The clock is behind: the copy is still as new as the release the check listed.
    ["this machine's clock is behind the service's release", "2026-09-01", "2026-09-01"],
  ])("a copy downloaded when %s waits for nothing", (_, released, recorded) => {
    writeAvailableUpdates([{ langue: "es-es", updated_at: released }]);
    markDownloaded("es-es", new Date("2026-06-01T00:00:00Z"));
    expect(readLastUpdates().map((r) => [r.langue, r.updated_at.slice(0, 10)])).toEqual([
      ["es-es", recorded],
    ]);
    expect(pendingUpdateFor("es-es")).toBeUndefined();
    writeAvailableUpdates([{ langue: "es-es", updated_at: "2026-12-01" }]);
    expect(pendingUpdateFor("es-es")?.updated_at).toBe("2026-12-01");
  });

  it("a locale that no longer waits leaves the list the badge counts", () => {
    writeLanguagesToUpdate(["fr-fr", "en-en"]);
    writeAvailableUpdates([{ langue: "fr-fr", updated_at: "2026-03-01" }]);
    writeLastUpdates([{ langue: "fr-fr", updated_at: "2026-03-01" }]);
    expect(pendingUpdateFor("fr-fr")).toBeUndefined();
    expect(pendingUpdateFor("en-en")).toBeUndefined();
    expect(readLanguagesToUpdate()).toEqual([]);
  });
});
