// The listening memory on an audio element, against the bridge double's real SQLite store. jsdom
// plays nothing: the element's figures (length, ready state, paused) are set by hand and its
// events sent as WebKit sends them while a file loads and plays.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import { listeningGet, listeningSet } from "../user-store/client";
import { sermonTrackKey } from "../user-store/track-keys";
import { ListeningMemory } from "./listening-memory";
import { SAVE_EVERY_MS } from "./listening-rules";
import { placeStore } from "./listening-store";
import { fakeMedia } from "./testing/fake-media";
import { trackKeyOf } from "./track-key";
import { NO_TRACK, trackFields, type TrackFields } from "./track-fields";

installNodeTransport();

// Sermon id 7 is number 12, id 8 number 13, in every language.
const numbers: Record<string, number> = { 7: 12, 8: 13 };
const sermon = (id: number): TrackFields =>
  trackFields({ url: `https://cdn/${id}.mp3`, title: `Tl.${numbers[id]} : La Foi`, modelId: id });
const keyOf = (id: number, lang = "fr-fr") => sermonTrackKey(lang, numbers[id]!, id);

let media: ReturnType<typeof fakeMedia>;
let memory: ListeningMemory;
let detach: () => void;
beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
  media = fakeMedia();
  memory = new ListeningMemory(
    placeStore,
    (lang, fields) => trackKeyOf(lang, fields, async (_lang, id) => numbers[id]),
    "fr-fr",
  );
  detach = memory.attach(media.audio);
});
afterEach(() => {
  detach();
  vi.useRealTimers();
});

/** Starts a track as the player does: the memory first, then the element loads it. */
async function start(fields: TrackFields, duration: number): Promise<void> {
  const key = keyOf(Number(fields.audioId));
  const before = (await listeningGet(key))?.updated;
  memory.trackChanged(fields);
  media.load(duration);
  // The saved place is read through the bridge and given to the element; a pause writes the
  // place only from then on, so a new write says it has been given.
  await vi.waitFor(async () => {
    media.pause();
    const saved = await listeningGet(key);
    if (!saved || saved.updated === before) throw new Error("not placed yet");
  });
}

const place = async (id: number, lang = "fr-fr") => listeningGet(keyOf(id, lang));

describe("listening memory", () => {
  it.each([
    ["never played", undefined, 0],
    ["left at 10:00", { position: 600, duration: 1200, finished: false }, 600],
    ["left 20 s before the end", { position: 1180, duration: 1200, finished: false }, 0],
    ["heard to its end", { position: 1200, duration: 1200, finished: true }, 0],
  ])("a track %s starts at %s s", async (_what, saved, expected) => {
    if (saved) {
      await listeningSet(keyOf(7), saved.position, saved.duration, { finished: saved.finished });
    }
    await start(sermon(7), 1200);
    expect(media.audio.currentTime).toBe(expected);
  });

  it("writes nothing for a track before its saved place is given to it", async () => {
    await listeningSet(keyOf(7), 600, 1200);
    memory.trackChanged(sermon(7));
    // The old source still plays: its position is not this track's, before the new key is known
    // and after (the place read, the new source not loaded yet).
    for (const wait of [0, 100]) {
      await new Promise((resolve) => setTimeout(resolve, wait));
      media.play();
      media.audio.currentTime = 3;
      media.seek(5);
      await vi.advanceTimersByTimeAsync(SAVE_EVERY_MS * 2);
      media.pause();
    }
    expect((await place(7))?.position).toBe(600);
  });

  it("writes the place every few seconds while playing, at a seek and at a pause", async () => {
    await start(sermon(7), 1200);
    media.play();
    media.audio.currentTime = 42;
    await vi.advanceTimersByTimeAsync(SAVE_EVERY_MS);
    await vi.waitFor(async () => expect((await place(7))?.position).toBe(42));
    media.seek(600);
    await vi.waitFor(async () => expect((await place(7))?.position).toBe(600));
    media.audio.currentTime = 611.5;
    media.pause();
    await vi.waitFor(async () =>
      expect(await place(7)).toMatchObject({ position: 611.5, duration: 1200, heard: false }),
    );
    // Paused, the ticks write nothing more.
    media.audio.currentTime = 700;
    await vi.advanceTimersByTimeAsync(SAVE_EVERY_MS * 2);
    expect((await place(7))?.position).toBe(611.5);
  });

  it("at 2× writes the place twice as often, so it never falls 4 s of the track behind", async () => {
    await start(sermon(7), 1200);
    media.play();
    media.audio.playbackRate = 2;
    media.audio.dispatchEvent(new Event("ratechange"));
    media.audio.currentTime = 40;
    await vi.advanceTimersByTimeAsync(SAVE_EVERY_MS / 2);
    await vi.waitFor(async () => expect((await place(7))?.position).toBe(40));
  });

  it("marks a track heard at its end, and it starts over next time", async () => {
    await start(sermon(7), 1200);
    media.play();
    media.end();
    await vi.waitFor(async () =>
      expect(await place(7)).toMatchObject({ position: 1200, heard: true }),
    );
    // The next track takes over without writing the ended one again.
    memory.trackChanged(sermon(8));
    expect(await place(7)).toMatchObject({ position: 1200, heard: true });
    await start(sermon(7), 1200);
    expect(media.audio.currentTime).toBe(0);
  });

  it.each([
    ["another track takes its place", () => memory.trackChanged(sermon(8))],
    ["the player closes", () => memory.trackChanged(NO_TRACK)],
    ["the page is left", () => window.dispatchEvent(new Event("pagehide"))],
    ["the window is closing", () => window.dispatchEvent(new Event("beforeunload"))],
  ])("writes the place when %s", async (_what, leave) => {
    await start(sermon(7), 1200);
    media.play();
    media.audio.currentTime = 321;
    leave();
    await vi.waitFor(async () => expect((await place(7))?.position).toBe(321));
  });

  it("asked again for the track it has, keeps it and its place", async () => {
    await start(sermon(7), 1200);
    media.play();
    media.audio.currentTime = 100;
    memory.trackChanged(sermon(7));
    await vi.advanceTimersByTimeAsync(SAVE_EVERY_MS);
    await vi.waitFor(async () => expect((await place(7))?.position).toBe(100));
  });

  it("writes the place when the language changes, under the language the track started in", async () => {
    await start(sermon(7), 1200);
    media.play();
    media.audio.currentTime = 250;
    memory.languageChanged("en-en");
    await vi.waitFor(async () => expect((await place(7))?.position).toBe(250));
    media.audio.currentTime = 258;
    await vi.advanceTimersByTimeAsync(SAVE_EVERY_MS);
    await vi.waitFor(async () => expect((await place(7))?.position).toBe(258));
    expect(await place(7, "en-en")).toBeNull();
  });

  it("loaded again after a failure, goes back to its latest place", async () => {
    await start(sermon(7), 1200);
    media.play();
    media.seek(480);
    await vi.waitFor(async () => expect((await place(7))?.position).toBe(480));
    media.load(1200);
    await vi.waitFor(() => expect(media.audio.currentTime).toBe(480));
  });

  it("keeps a verse link's file and a hymn under their own keys", async () => {
    const cases: [TrackFields, string][] = [
      [
        trackFields({ url: "https://cdn/link.mp3", title: "Lien audio", modelId: 7 }),
        "fr-fr/other/https://cdn/link.mp3",
      ],
      [
        trackFields({ url: "https://cdn/h.mp3", title: "Gloire", modelId: 31, albumId: 2 }),
        "fr-fr/hymn/31",
      ],
    ];
    for (const [fields, key] of cases) {
      memory.trackChanged(fields);
      media.load(300);
      media.play();
      await vi.waitFor(async () => {
        media.seek(90);
        expect((await listeningGet(key))?.position).toBe(90);
      });
    }
  });
});
