// @vitest-environment node
// Next and previous over real content databases and over a download history.
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { commonDatabase, languageDatabase } from "../bridge/testing/fixture-databases";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import type { DownloadRecord } from "../offline/download-history";
import { findNeighbourTrack, type NeighbourRequest } from "./neighbour-track";

const transport = installNodeTransport();
beforeEach(() => {
  vi.spyOn(console, "log").mockImplementation(() => {}); // the sermon query's trace line
});
afterEach(() => {
  vi.restoreAllMocks();
});

// Album 1 holds hymns in order 1, 2, 3 (ids 12, 10, 11: order, not id, decides). Album 2 has one
// hymn. Album 3 holds 15, 13, 14, of which 13 has no audio. Sermon numbers 1, 2, 5 with ids 102,
// 100, 101; numbers 3 and 7 have no audio.
const COMMON = `
  INSERT INTO sings (id, album_id, "order", title, audio) VALUES
    (12, 1, 1, 'Premier', 'https://a/12.mp3'), (10, 1, 2, 'Second', 'https://a/10.mp3'),
    (11, 1, 3, 'Troisième', 'https://a/11.mp3'), (20, 2, 1, 'Autre album', 'https://a/20.mp3'),
    (15, 3, 0, 'Début', 'https://a/15.mp3'), (13, 3, 1, 'Muet', NULL),
    (14, 3, 2, 'Fin', 'https://a/14.mp3');`;
const SERMONS = `
  INSERT INTO sermons (id, number, chapter, title, audio) VALUES
    (102, 1, 'Ch 1', 'La foi', 'https://s/1.mp3'), (100, 2, 'Ch 2', 'La grâce', 'https://s/2.mp3'),
    (101, 5, 'Ch 5', 'Le salut', 'https://s/5.mp3'), (103, 7, 'Ch 7', 'Sans son', NULL),
    (104, 3, 'Ch 3', 'Muet aussi', '');`;

function request(overrides: Partial<NeighbourRequest>): NeighbourRequest {
  return {
    direction: "next",
    locale: "fr-fr",
    current: {},
    repeatMode: "none",
    online: true,
    ...overrides,
  };
}

const picked = (outcome: Awaited<ReturnType<typeof findNeighbourTrack>>) =>
  outcome.kind === "track" ? outcome.track.modelId : outcome.kind;

describe("database order", () => {
  it.each([
    // direction, current, album, repeat, wrap → result
    ["next", 12, 1, "none", undefined, 10],
    ["next", 10, 1, "none", undefined, 11],
    ["next", 11, 1, "none", 12, "none"], // end of album, no repeat all
    ["next", 11, 1, "one", 12, "none"],
    ["next", 11, 1, "all", 12, 12], // wraps to the target of the same album
    ["next", 11, 1, "all", 20, "none"], // target in another album: stops
    ["previous", 10, 1, "none", undefined, 12],
    ["previous", 12, 1, "all", 11, "none"], // no wrap backwards
    ["next", 20, 2, "none", undefined, "none"],
    ["next", 102, undefined, "none", undefined, 100],
    ["next", 100, undefined, "none", undefined, 101], // past number 3, without audio
    ["previous", 101, undefined, "none", undefined, 100], // the same backwards
    ["next", 101, undefined, "none", 102, "none"], // next is number 7, without audio
    ["previous", 102, undefined, "none", undefined, "none"],
    ["next", 13, 3, "none", undefined, 14],
    ["next", 15, 3, "none", undefined, 14], // past 13, without audio
    ["previous", 14, 3, "none", undefined, 15], // the same backwards
  ] as const)("%s from %s (album %s, repeat %s, wrap %s) → %s", async (...c) => {
    const [direction, audioId, albumId, repeatMode, wrapTarget, expected] = c;
    commonDatabase(transport(), COMMON);
    languageDatabase(transport(), "fr", SERMONS);
    const outcome = await findNeighbourTrack(
      request({ direction, current: { audioId, albumId }, repeatMode, wrapTarget }),
    );
    expect(picked(outcome)).toBe(expected);
  });

  it("wraps past the last sermon with repeat all", async () => {
    languageDatabase(
      transport(),
      "fr",
      `INSERT INTO sermons (id, number, chapter, title, audio) VALUES
         (1, 1, 'A', 'Un', 'https://s/1.mp3'), (2, 2, 'B', 'Deux', 'https://s/2.mp3');`,
    );
    const outcome = await findNeighbourTrack(
      request({ current: { audioId: 2 }, repeatMode: "all", wrapTarget: 1 }),
    );
    expect(picked(outcome)).toBe(1);
  });

  it("titles a sermon 'chapter : title' and a hymn by its title, history marker cleared", async () => {
    commonDatabase(transport(), COMMON);
    languageDatabase(transport(), "fr", SERMONS);
    const sermon = await findNeighbourTrack(request({ current: { audioId: 102 } }));
    expect(sermon).toEqual({
      kind: "track",
      track: {
        url: "https://s/2.mp3",
        title: "Ch 2 : La grâce",
        modelId: 100,
        albumId: undefined,
        autoplay: true,
      },
    });
    const hymn = await findNeighbourTrack(request({ current: { audioId: 12, albumId: 1 } }));
    expect(hymn).toMatchObject({ track: { title: "Second", albumId: 1, modelId: 10 } });
  });

  it("follows the sermon order from a verse-link track (no album, no ' : ')", async () => {
    languageDatabase(transport(), "fr", SERMONS);
    const outcome = await findNeighbourTrack(request({ current: { audioId: 100 } }));
    expect(picked(outcome)).toBe(101);
  });

  it("does nothing without a current track", async () => {
    expect(await findNeighbourTrack(request({ current: {} }))).toEqual({ kind: "none" });
    expect(transport().calls).toEqual([]);
  });

  it("offline, moves only to an item whose copy is kept, looked up in its own folder", async () => {
    commonDatabase(transport(), COMMON);
    languageDatabase(transport(), "fr", SERMONS);
    const offline = request({ current: { audioId: 102 }, online: false });
    expect(await findNeighbourTrack(offline)).toEqual({ kind: "offline" });

    const folder = path.join(transport().directory("Download"), "Aurenttolmar/Sermons/fr/fr");
    mkdirSync(folder, { recursive: true });
    writeFileSync(path.join(folder, "Ch_2_La_grace.mp3"), "mp3");
    // Found under Sermons even when the current track is a verse-link file of "Others".
    expect(picked(await findNeighbourTrack(offline))).toBe(100);
  });
});

describe("download history", () => {
  const record = (modelId: number, albumId?: number): DownloadRecord => ({
    fileName: `f${modelId}`,
    fileOriginalName: `Nom ${modelId}`,
    url: `https://h/${modelId}.mp3`,
    lng: "fr-fr",
    folder: albumId ? "Hymns" : "Sermons",
    progress: 100,
    downloadedSize: 1,
    totalSize: 1,
    status: "completed",
    modelId,
    ...(albumId ? { albumId } : {}),
  });
  const history = [record(5), record(7, 3), record(9)];
  const marker = "Nom 7";

  it.each([
    ["next", 5, 7],
    ["next", 7, 9],
    ["next", 9, 9], // the end gives the same record
    ["previous", 9, 7],
    ["previous", 5, 5],
  ] as const)("%s from %s → %s", async (direction, audioId, expected) => {
    const outcome = await findNeighbourTrack(
      request({ direction, current: { audioId, fileOriginalName: marker }, history }),
    );
    expect(picked(outcome)).toBe(expected);
    expect(transport().calls).toEqual([]); // no database involved
  });

  it("carries the record's fields and keeps the history marker", async () => {
    const outcome = await findNeighbourTrack(
      request({ current: { audioId: 5, fileOriginalName: "Nom 5" }, history }),
    );
    expect(outcome).toEqual({
      kind: "track",
      track: {
        url: "https://h/7.mp3",
        title: "Nom 7",
        modelId: 7,
        albumId: 3,
        autoplay: true,
        historyMarker: "Nom 7",
      },
    });
  });

  it("ignores repeat all at the end of the history", async () => {
    const outcome = await findNeighbourTrack(
      request({
        current: { audioId: 9, fileOriginalName: "Nom 9" },
        repeatMode: "all",
        wrapTarget: 5,
        history,
      }),
    );
    expect(picked(outcome)).toBe(9);
  });

  it("falls back to the database when the track is not in the history", async () => {
    languageDatabase(transport(), "fr", SERMONS);
    const outcome = await findNeighbourTrack(
      request({ current: { audioId: 100, fileOriginalName: "gone" }, history }),
    );
    expect(outcome).toMatchObject({ kind: "track", track: { modelId: 101 } });
    expect(outcome.kind === "track" && outcome.track.historyMarker).toBeFalsy();
  });
});
