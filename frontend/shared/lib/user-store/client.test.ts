// @vitest-environment node
// Every operation of the client through the bridge double, on a real SQLite file, with the rules
// the host keeps for each (the host's own tests hold it to the same rules).
import { rmSync } from "node:fs";
import path from "node:path";
import { describe, expect, it } from "vitest";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import {
  historyGet,
  historySet,
  listeningGet,
  listeningMany,
  listeningSet,
  listeningUnheard,
  markDelete,
  marksImport,
  marksList,
  markPut,
  readingGet,
  readingLast,
  readingMarks,
  readingSet,
  readingUnread,
  settingGet,
  settingSet,
} from "./client";
import { mark } from "./testing/sample-mark";
import { sermonTrackKey } from "./track-keys";

const bridge = installNodeTransport();
const storeDir = () => path.join(bridge().directory("AppData"), "user");
/** A new run of the program on the same home. */
const restart = () => bridge().userStore.close();

describe("settings", () => {
  it.each([
    ["a number", "reader.text_size", 4],
    ["a string", "ui.theme", "dark"],
    ["an object", "parallel.view", { left: "fr-fr", right: "en-en", stacked: false }],
    ["a list", "recent_langs", ["fr-fr", "de-de"]],
    ["false", "sleep.end_of_track", false],
  ])("keeps %s", async (_, key, value) => {
    expect(await settingGet(key)).toBeNull();
    await settingSet(key, value);
    expect(await settingGet(key)).toEqual(value);
  });

  it("deletes with null", async () => {
    await settingSet("player.speed", 2);
    await settingSet("player.speed", null);
    expect(await settingGet("player.speed")).toBeNull();
  });
});

describe("reading places", () => {
  it("answers the place, the last sermon read and the read marks of one language", async () => {
    await readingSet("fr-fr", 1, 3);
    await readingSet("fr-fr", 12, 8, { finished: true });
    await readingSet("en-en", 5, 2);
    await readingSet("fr-fr", 1, 7);
    expect(await readingGet("fr-fr", 1)).toMatchObject({ verse: 7, read: false });
    expect(await readingGet("fr-fr", 2)).toBeNull();
    // Written within the same millisecond, the later place is still the last.
    expect(await readingLast("fr-fr")).toMatchObject({ sermon: 1, verse: 7 });
    expect(await readingLast("en-en")).toMatchObject({ sermon: 5, verse: 2 });
    expect(await readingLast("de-de")).toBeNull();
    expect(await readingMarks("fr-fr")).toEqual([
      { sermon: 1, read: false },
      { sermon: 12, read: true },
    ]);
  });

  it("keeps a sermon read until it is marked unread, with its recordings", async () => {
    const before = Date.now();
    await readingSet("fr-fr", 1, 40, { finished: true });
    await readingSet("fr-fr", 1, 2);
    const place = await readingGet("fr-fr", 1);
    expect(place).toMatchObject({ verse: 2, read: true });
    expect(place!.updated).toBeGreaterThanOrEqual(before);

    const own = sermonTrackKey("fr-fr", 1, "a7");
    const other = sermonTrackKey("fr-fr", 12, "a7");
    const otherLang = sermonTrackKey("en-en", 1, "a7");
    for (const t of [own, other, otherLang]) await listeningSet(t, 600, 600, { finished: true });
    await readingUnread("fr-fr", 1);
    expect(await readingGet("fr-fr", 1)).toMatchObject({ verse: 2, read: false });
    const heard = await listeningMany([own, other, otherLang]);
    expect([own, other, otherLang].map((t) => heard[t]!.heard)).toEqual([false, true, true]);
  });
});

describe("listening places", () => {
  it("keeps position, duration and the heard mark of each track", async () => {
    const track = "fr-fr/hymn/12";
    await listeningSet(track, 599.5, 1200.25);
    expect(await listeningGet(track)).toMatchObject({
      position: 599.5,
      duration: 1200.25,
      heard: false,
    });
    await listeningSet(track, 1200.25, 1200.25, { finished: true });
    await listeningSet(track, 10, 1200.25);
    expect(await listeningGet(track)).toMatchObject({ position: 10, heard: true });
    await listeningUnheard(track);
    expect(await listeningGet(track)).toMatchObject({ position: 10, heard: false });
    expect(await listeningGet("fr-fr/hymn/13")).toBeNull();
  });

  it("answers many tracks, in as many calls as the host's limit needs", async () => {
    const tracks = Array.from({ length: 4500 }, (_, i) => `fr-fr/hymn/${i}`);
    await listeningSet(tracks[0]!, 1, 2);
    await listeningSet(tracks[4499]!, 3, 4, { finished: true });
    expect(await listeningMany(tracks)).toEqual({
      [tracks[0]!]: { position: 1, duration: 2, heard: false },
      [tracks[4499]!]: { position: 3, duration: 4, heard: true },
    });
    expect(bridge().callsOf("plugin:user|listening_many")).toHaveLength(3);
    expect(await listeningMany([])).toEqual({});
  });
});

describe("history", () => {
  it("is empty at first, then answers what was kept", async () => {
    expect(await historyGet()).toEqual({ steps: [], index: -1 });
    const steps = [
      { lang: "fr-fr", sermon: 1, verse: 1 },
      { lang: "fr-fr", sermon: 12, verse: 8 },
    ];
    await historySet(steps, 0);
    restart();
    expect(await historyGet()).toEqual({ steps, index: 0 });
  });

  it.each([
    [250, 249, 199],
    [250, 100, 50],
    [250, 10, 0],
    [200, 150, 150],
  ])("keeps the last 200 of %i steps (index %i becomes %i)", async (count, index, kept) => {
    const steps = Array.from({ length: count }, (_, i) => ({ lang: "fr-fr", sermon: i, verse: 1 }));
    await historySet(steps, index);
    const history = await historyGet();
    expect(history.steps).toEqual(steps.slice(-200));
    expect(history.index).toBe(kept);
  });
});

describe("marks", () => {
  it("stamps a new mark, keeps its created when it changes, lists newest first", async () => {
    const before = Date.now();
    const first = await markPut(mark());
    expect(first.created).toBeGreaterThanOrEqual(before);
    expect(first).toEqual({ ...mark(), created: first.created, updated: first.updated });
    const second = await markPut(mark({ id: "b", lang: "en-en", kind: "bookmark", color: null }));
    await new Promise((resolve) => setTimeout(resolve, 5));
    const changed = await markPut({ ...mark(), note: "Voir aussi v.5", kind: "note" });
    expect(changed.created).toBe(first.created);
    expect(changed.updated).toBeGreaterThan(first.updated);
    expect((await marksList()).map((m) => m.id)).toEqual([mark().id, second.id]);
    expect(await marksList("en-en")).toEqual([second]);
    expect(await markDelete(mark().id)).toBe(true);
    expect(await markDelete(mark().id)).toBe(false);
    expect(await marksList("fr-fr")).toEqual([]);
  });

  it("imports marks as they are, once, and skips the same mark under another id", async () => {
    const marks = [
      mark(),
      mark({ id: "2", kind: "note", note: "Une note\nsur deux lignes", color: null, updated: 2 }),
      mark({ id: "3", placed: false, verse: 9, created: 5, updated: 6 }),
    ];
    expect(await marksImport(marks)).toEqual({ added: 3, skipped: 0 });
    expect(await marksImport(marks)).toEqual({ added: 0, skipped: 3 });
    expect(await marksImport([{ ...marks[1]!, id: "other" }])).toEqual({ added: 0, skipped: 1 });
    expect(await marksImport([{ ...marks[1]!, id: "4", note: "autre" }])).toEqual({
      added: 1,
      skipped: 0,
    });
    const exported = await marksList();
    restart();
    rmSync(storeDir(), { recursive: true });
    expect(await marksImport(exported)).toEqual({ added: 4, skipped: 0 });
    expect(await marksList()).toEqual(exported);
  });

  it("imports nothing when one mark is refused", async () => {
    await expect(marksImport([mark(), mark({ id: "2", color: 7 as never })])).rejects.toThrow(
      'plugin:user|marks_import: argument "marks[1].color" must be 0, 1, 2, 3 or null',
    );
    expect(await marksList()).toEqual([]);
  });
});
