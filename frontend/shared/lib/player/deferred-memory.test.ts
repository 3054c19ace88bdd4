// The listening memory loaded after the player's first track was asked for: the tracks that waited
// keep their order and their saved places, and a memory that cannot load never holds up playback.
// The memory is the real one on the bridge double's SQLite store.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import { listeningGet, listeningSet } from "../user-store/client";
import { sermonTrackKey } from "../user-store/track-keys";
import { DeferredMemory, type MemoryFactory } from "./deferred-memory";
import { lazyModule } from "./lazy-module";
import { ListeningMemory } from "./listening-memory";
import { placeStore } from "./listening-store";
import { fakeMedia } from "./testing/fake-media";
import { trackKeyOf } from "./track-key";
import { NO_TRACK, trackFields } from "./track-fields";

installNodeTransport();

const numbers: Record<string, number> = { 7: 12, 8: 13 };
const sermon = (id: number) =>
  trackFields({ url: `https://cdn/${id}.mp3`, title: `Tl.${numbers[id]} : La Foi`, modelId: id });
const keyOf = (id: number) => sermonTrackKey("fr-fr", numbers[id]!, id);
const factory: MemoryFactory = (lang) =>
  new ListeningMemory(
    placeStore,
    (language, fields) => trackKeyOf(language, fields, async (_lang, id) => numbers[id]),
    lang,
  );

/** A memory module that arrives when `arrive` is called (or fails with `fail`). */
function slowModule() {
  let arrive = () => {};
  let fail = () => {};
  const importer = vi.fn(
    () =>
      new Promise<MemoryFactory>((resolve, reject) => {
        arrive = () => resolve(factory);
        fail = () => reject(new Error("no such file"));
      }),
  );
  return { module: lazyModule(importer), importer, arrive: () => arrive(), fail: () => fail() };
}

let media: ReturnType<typeof fakeMedia>;
let detach: () => void;
beforeEach(() => {
  media = fakeMedia();
});
afterEach(() => detach?.());

describe("the listening memory loaded with the first track", () => {
  it("sets the first track's source once its saved place can be read, and resumes there", async () => {
    await listeningSet(keyOf(7), 600, 1200);
    const slow = slowModule();
    const memory = new DeferredMemory(slow.module, "fr-fr");
    detach = memory.attach(media.audio);
    const started = vi.fn(() => media.load(1200));
    memory.trackChanged(sermon(7), started);
    await Promise.resolve();
    expect(started).not.toHaveBeenCalled();
    slow.arrive();
    await vi.waitFor(() => expect(started).toHaveBeenCalledTimes(1));
    await vi.waitFor(() => expect(media.audio.currentTime).toBe(600));
  });

  it("takes the tracks asked for meanwhile in their order, the last one kept", async () => {
    const slow = slowModule();
    const memory = new DeferredMemory(slow.module, "fr-fr");
    detach = memory.attach(media.audio);
    const order: string[] = [];
    memory.trackChanged(sermon(7), () => order.push("12"));
    memory.trackChanged(NO_TRACK, () => order.push("closed"));
    memory.trackChanged(sermon(8), () => {
      order.push("13");
      media.load(900);
    });
    slow.arrive();
    await vi.waitFor(() => expect(order).toEqual(["12", "closed", "13"]));
    await vi.waitFor(async () => {
      media.audio.currentTime = 42;
      media.pause();
      expect((await listeningGet(keyOf(8)))?.position).toBe(42);
    });
    expect(await listeningGet(keyOf(7))).toBeNull();
  });

  it("loads nothing for a player closed before its first track", () => {
    const slow = slowModule();
    const memory = new DeferredMemory(slow.module, "fr-fr");
    const closed = vi.fn();
    memory.trackChanged(NO_TRACK, closed);
    expect(closed).toHaveBeenCalledTimes(1);
    expect(slow.importer).not.toHaveBeenCalled();
  });

  it("plays without it when it cannot load, and tries again with the next track", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const slow = slowModule();
    const memory = new DeferredMemory(slow.module, "fr-fr");
    detach = memory.attach(media.audio);
    const first = vi.fn();
    memory.trackChanged(sermon(7), first);
    slow.fail();
    await vi.waitFor(() => expect(first).toHaveBeenCalledTimes(1));
    const second = vi.fn();
    memory.trackChanged(sermon(8), second);
    expect(slow.importer).toHaveBeenCalledTimes(2);
    slow.arrive();
    await vi.waitFor(() => expect(second).toHaveBeenCalledTimes(1));
  });

  it("once loaded ahead of the first track, takes it in the caller's own task", async () => {
    const slow = slowModule();
    const memory = new DeferredMemory(slow.module, "fr-fr");
    memory.preload();
    slow.arrive();
    await slow.module.load();
    const started = vi.fn();
    memory.trackChanged(sermon(7), started);
    expect(started).toHaveBeenCalledTimes(1);
  });
});
