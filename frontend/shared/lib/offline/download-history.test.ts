import { afterEach, describe, expect, it } from "vitest";
import {
  clearDownloadHistory,
  failInterruptedDownloads,
  HISTORY_KEY,
  historyNeighbour,
  readHistory,
  removeHistoryEntries,
  upsertHistoryEntry,
  type DownloadRecord,
} from "./download-history";

const record = (fileName: string, modelId: number | string, extra = {}): DownloadRecord => ({
  fileName,
  fileOriginalName: fileName,
  url: `https://example.org/${fileName}.mp3`,
  lng: "fr-fr",
  folder: "Sermons",
  progress: 0,
  downloadedSize: 0,
  totalSize: 0,
  status: "downloading",
  modelId,
  ...extra,
});

afterEach(() => {
  localStorage.clear();
  sessionStorage.clear();
});

describe("downloads an earlier run left unfinished", () => {
  it("show as failed after the next start, and only then", () => {
    upsertHistoryEntry(record("cut", 1));
    upsertHistoryEntry(record("done", 2, { progress: 100, status: "completed" }));
    upsertHistoryEntry(record("stopped", 3, { status: "cancelled" }));
    expect(failInterruptedDownloads()).toBe(1);
    expect(readHistory().map((r) => [r.fileName, r.status])).toEqual([
      ["cut", "error"],
      ["done", "completed"],
      ["stopped", "cancelled"],
    ]);

    // A reload of the page in the same run: a download started since is still running.
    upsertHistoryEntry(record("running", 4));
    expect(failInterruptedDownloads()).toBe(0);
    expect(readHistory().find((r) => r.fileName === "running")?.status).toBe("downloading");
  });

  it("leave an unreadable history alone", () => {
    localStorage.setItem(HISTORY_KEY, "{not json");
    expect(failInterruptedDownloads()).toBe(0);
    expect(localStorage.getItem(HISTORY_KEY)).toBe("{not json");
  });
});

describe("download history store", () => {
  it("keeps one record per file and folder, replacing it in place", () => {
    upsertHistoryEntry(record("a", 1));
    upsertHistoryEntry(record("b", 2));
    upsertHistoryEntry(record("a", 1, { progress: 100, status: "completed" }));
    upsertHistoryEntry(record("a", 3, { folder: "Hymns" }));
    expect(readHistory().map((r) => [r.fileName, r.folder, r.status])).toEqual([
      ["a", "Sermons", "completed"],
      ["b", "Sermons", "downloading"],
      ["a", "Hymns", "downloading"],
    ]);
  });

  it("removes every record of a model, whether its id was stored as number or text", () => {
    upsertHistoryEntry(record("sermon", 7));
    upsertHistoryEntry(record("attachment", "7", { folder: "Others" }));
    upsertHistoryEntry(record("other", 8));
    removeHistoryEntries(7);
    expect(readHistory().map((r) => r.fileName)).toEqual(["other"]);
    clearDownloadHistory();
    expect(localStorage.getItem(HISTORY_KEY)).toBeNull();
    expect(readHistory()).toEqual([]);
  });

  it("reads an unreadable stored value as an empty history", () => {
    localStorage.setItem(HISTORY_KEY, "{not json");
    expect(readHistory()).toEqual([]);
    localStorage.setItem(HISTORY_KEY, '{"a":1}');
    expect(readHistory()).toEqual([]);
  });
});

describe("historyNeighbour", () => {
  const list = [record("a", 1), record("b", 2), record("c", 3), record("c2", 3, { folder: "x" })];
  it.each([
    [2, "+", "c"],
    [2, "-", "a"],
    [1, "-", "a"],
    [3, "+", "c2"],
    [3, "-", "b"],
  ] as const)("%s %s gives %s", (modelId, direction, expected) => {
    expect(historyNeighbour(modelId, direction, list)?.fileName).toBe(expected);
  });

  it("clamps at the last record and finds nothing for an unknown id or an empty list", () => {
    const short = list.slice(0, 3);
    expect(historyNeighbour(3, "+", short)?.fileName).toBe("c");
    expect(historyNeighbour(99, "+", list)).toBeUndefined();
    expect(historyNeighbour(1, "-", [])).toBeUndefined();
  });

  it("reads the stored history when no list is given", () => {
    upsertHistoryEntry(record("a", 1));
    upsertHistoryEntry(record("b", 2));
    expect(historyNeighbour(1, "+")?.fileName).toBe("b");
  });
});
