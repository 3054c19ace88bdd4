import { readFileSync } from "node:fs";
import path from "node:path";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ProgressRecord } from "../bridge/commands";
import { startLocalServer, type LocalServer } from "../bridge/testing/local-http-server";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import type { DownloadProgress } from "../data/download-progress";
import {
  failInterruptedDownloads,
  readHistory,
  removeHistoryEntries,
  upsertHistoryEntry,
  type DownloadRecord,
} from "./download-history";
import { applyProgressEvent, cancelDownload, startDownload } from "./file-downloads";
import { findOfflineFile, keptCopyPath, openDownloadedFile } from "./offline-files";

const transport = installNodeTransport();

const MiB = 1048576;
let server: LocalServer;
// Responses the test holds open until it releases them.
let release: () => void = () => {};

beforeEach(async () => {
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  server = await startLocalServer((_req, res, url) => {
    if (url.pathname === "/three-chunks.mp3") {
      res.writeHead(200, { "Content-Length": String(3 * MiB) });
      for (let i = 0; i < 3; i++) res.write(Buffer.alloc(MiB, i));
      res.end();
    } else if (url.pathname === "/held.mp3") {
      res.writeHead(200, { "Content-Length": "10" });
      res.write(Buffer.alloc(5, 1));
      release = () => res.end(Buffer.alloc(5, 2));
    } else {
      res.writeHead(404);
      res.end();
    }
  });
});

afterEach(async () => {
  release();
  await server.close();
  localStorage.clear();
  vi.restoreAllMocks();
});

const start = (file: string, onProgress?: (p: DownloadProgress) => void, modelId = 12) =>
  startDownload({
    locale: "fr-FR",
    url: `${server.url}/${file}`,
    folder: "Sermons",
    fileName: "12_La_Foi",
    modelId,
    onProgress,
    displayName: "12 : La Foi",
  });

const stored = (): DownloadRecord | undefined => readHistory()[0];

describe("startDownload", () => {
  it("keeps the file under the locale's folders and brings its record to completed", async () => {
    const seen: DownloadProgress[] = [];
    const statuses: string[] = [];
    const result = await start("three-chunks.mp3", (p) => {
      seen.push(p);
      statuses.push(stored()?.status ?? "none");
    });

    const relative = "Aurenttolmar/Sermons/fr/fr/12_La_Foi.mp3";
    const absolute = path.join(transport().directory("Download"), relative);
    expect(readFileSync(absolute).length).toBe(3 * MiB);
    expect(result.status).toBe("Completed");
    expect(transport().callsOf("download_audio")[0]?.args).toEqual({
      id: "12",
      url: `${server.url}/three-chunks.mp3`,
      fileFullPath: absolute,
    });
    expect(seen.at(-1)).toEqual({ percent: 100, downloadSize: 3, totalSize: 3 });
    expect(statuses.slice(0, -1).every((s) => s === "downloading")).toBe(true);
    expect(stored()).toEqual({
      fileName: "12_La_Foi",
      fileOriginalName: "12 : La Foi",
      url: `${server.url}/three-chunks.mp3`,
      lng: "fr-FR",
      folder: "Sermons",
      progress: 100,
      downloadedSize: 3,
      totalSize: 3,
      status: "completed",
      modelId: 12,
    });

    // The kept copy is found for the player and opened by its absolute path.
    expect(await findOfflineFile("fr-fr", "Sermons", "12 La Foi")).toEqual({
      relativePath: relative,
      absolutePath: absolute,
    });
    await openDownloadedFile(relative);
    expect(transport().callsOf("open_file")[0]?.args).toEqual({ path: absolute });
  });

  it("started before the start's look at the history, is not taken for one an earlier run left", async () => {
    sessionStorage.clear(); // a new start of the program
    const earlier: DownloadRecord = {
      fileName: "13_La_Grace",
      fileOriginalName: "13 : La Grâce",
      url: `${server.url}/held.mp3`,
      lng: "fr-FR",
      folder: "Sermons",
      progress: 40,
      downloadedSize: 2,
      totalSize: 5,
      status: "downloading",
      modelId: 13,
    };
    upsertHistoryEntry(earlier);
    const running = start("held.mp3", () => {});
    await vi.waitFor(() => expect(readHistory()).toHaveLength(2));
    // The start's own look, once the first screen is up, comes after.
    expect(failInterruptedDownloads()).toBe(0);
    expect(readHistory().map((r) => [r.fileName, r.status])).toEqual([
      ["13_La_Grace", "error"],
      ["12_La_Foi", "downloading"],
    ]);
    release();
    await running;
  });

  it("downloading the same file again keeps one record", async () => {
    await start("three-chunks.mp3", () => {});
    await start("three-chunks.mp3", () => {});
    expect(readHistory()).toHaveLength(1);
  });

  it("takes only the events of its own id, rounded", async () => {
    const seen: DownloadProgress[] = [];
    const running = start("held.mp3", (p) => seen.push(p));
    await vi.waitFor(() => expect(stored()?.progress).toBe(50));
    const event = (id: string, percent: number | null, mb: number): ProgressRecord => ({
      id,
      file_path: "x",
      percent,
      downloaded_mb: mb,
      total_mb: 3.04999,
      status: "Downloading",
    });
    transport().emit("download_progress", event("99", 10, 1));
    transport().emit("download_progress", event("12", 66.5, 2.04999));
    expect(stored()).toMatchObject({ progress: 67, downloadedSize: 2, totalSize: 3 });
    expect(seen.at(-1)).toEqual({ percent: 67, downloadSize: 2, totalSize: 3 });
    transport().emit("download_progress", event("12", null, 0.25));
    expect(stored()).toMatchObject({ progress: 0, downloadedSize: 0.3, status: "downloading" });
    release();
    await running;
    expect(stored()?.status).toBe("completed");
  });

  it.each([
    ["a server answering 404 (one Failed event)", "missing.mp3"],
    ["an unreachable server (no event at all)", null],
  ])("marks the record error after %s", async (_case, file) => {
    const seen: DownloadProgress[] = [];
    const url = file ? `${server.url}/${file}` : "http://127.0.0.1:9/none.mp3";
    await expect(
      startDownload({
        locale: "fr-fr",
        url,
        folder: "Sermons",
        fileName: "x",
        modelId: 5,
        onProgress: (p) => seen.push(p),
      }),
    ).rejects.toThrow();
    expect(stored()).toMatchObject({ status: "error", progress: 0 });
    expect(seen.length).toBe(file ? 1 : 0);
    expect(await keptCopyPath("fr-fr", "Sermons", "x")).toBeUndefined();
  });

  it("cancelled and removed meanwhile, stays out of the history", async () => {
    const running = start("held.mp3", () => {});
    await vi.waitFor(() => expect(stored()?.progress).toBe(50));
    expect(await cancelDownload(12)).toBe(true);
    removeHistoryEntries(12);
    release();
    await expect(running).rejects.toThrow("Download cancelled");
    expect(readHistory()).toEqual([]);
    expect(await cancelDownload(12)).toBe(false);
    expect(await findOfflineFile("fr-fr", "Sermons", "12_La_Foi")).toBeUndefined();
  });
});

describe("applyProgressEvent", () => {
  const base = { progress: 0, downloadedSize: 0, totalSize: 0, status: "downloading" };
  it.each([
    ["Downloading", 33.333, "downloading"],
    ["Completed", 100, "completed"],
    ["Cancelled", 40, "cancelled"],
    ["Failed", 0, "error"],
  ] as const)("maps %s to %s", (status, percent, expected) => {
    const next = applyProgressEvent(base as DownloadRecord, {
      id: "1",
      file_path: "",
      percent,
      downloaded_mb: 1.25,
      total_mb: 3.75,
      status,
    });
    expect(next).toMatchObject({
      progress: Math.round(percent),
      downloadedSize: 1.3,
      totalSize: 3.8,
      status: expected,
    });
  });
});
