import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { DownloadHistoryProvider, useDownloadHistory } from "./download-history-provider";
import { readHistory, upsertHistoryEntry, type DownloadRecord } from "./download-history";

const record = (fileName: string, modelId: number): DownloadRecord => ({
  fileName,
  fileOriginalName: fileName,
  url: "",
  lng: "fr-fr",
  folder: "Sermons",
  progress: 100,
  downloadedSize: 1,
  totalSize: 1,
  status: "completed",
  modelId,
});

afterEach(() => {
  cleanup();
  localStorage.clear();
  vi.useRealTimers();
});

describe("DownloadHistoryProvider", () => {
  it("shares the stored history, its changes at once and others' within a second", () => {
    vi.useFakeTimers();
    const { result } = renderHook(useDownloadHistory, { wrapper: DownloadHistoryProvider });
    const state = result.current;
    const names = () => result.current.history.map((r) => r.fileName).join(",");
    act(() => state.setHistory([record("a", 1), record("b", 2), record("c", 2)]));
    expect(names()).toBe("a,b,c");
    act(() => state.clearHistory(2));
    expect(names()).toBe("a");

    // A download elsewhere writes the stored list directly.
    upsertHistoryEntry(record("d", 4));
    act(() => vi.advanceTimersByTime(1000));
    expect(names()).toBe("a,d");

    act(() => state.clearHistories());
    expect(names()).toBe("");
    expect(readHistory()).toEqual([]);
  });

  it("shows an earlier run's download cut short as failed, even before the start's own look", () => {
    sessionStorage.clear(); // a new start of the program
    upsertHistoryEntry({ ...record("a", 1), status: "downloading", progress: 40 });
    const { result } = renderHook(useDownloadHistory, { wrapper: DownloadHistoryProvider });
    expect(result.current.history.map((r) => r.status)).toEqual(["error"]);
  });
});
