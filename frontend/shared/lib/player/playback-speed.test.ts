// The speeds offered, a stored speed read back, its label in the language's digits, and the
// element given its speed with the pitch kept.
import { describe, expect, it } from "vitest";
import { applySpeed, SPEEDS, speedLabel, speedOf } from "./playback-speed";

describe("playback speed", () => {
  it("offers 0.75× to 2× in quarter steps", () => {
    expect(SPEEDS).toEqual([0.75, 1, 1.25, 1.5, 1.75, 2]);
  });

  it.each([
    [1.5, 1.5],
    [0.75, 0.75],
    [2, 2],
    [1.3, 1],
    [3, 1],
    [0.5, 1],
    ["1.5", 1],
    [null, 1],
    [{ speed: 1.5 }, 1],
  ])("a stored %j is read as %s", (stored, speed) => {
    expect(speedOf(stored)).toBe(speed);
  });

  it.each([
    [1.25, "en", "1.25×"],
    [1.25, "fr", "1,25×"],
    [0.75, "de", "0,75×"],
    [2, "ar-EG", "٢×"],
    [1.5, "fa", "۱٫۵×"],
  ])("%s in %s reads %s", (speed, locale, label) => {
    expect(speedLabel(speed, locale)).toBe(label);
  });

  it("sets the rate of the current source, pitch kept, and leaves the default rate at 1", () => {
    const audio = document.createElement("audio");
    applySpeed(audio, 1.75);
    expect([audio.playbackRate, audio.defaultPlaybackRate, audio.preservesPitch]).toEqual([
      1.75,
      1,
      true,
    ]);
  });

  it("touches the element only where it differs, so a starting pipeline is left alone", () => {
    const audio = document.createElement("audio");
    const set = { rate: 0, pitch: 0 };
    let rate = 1;
    let pitch = true;
    Object.defineProperty(audio, "playbackRate", {
      get: () => rate,
      set: (value: number) => ((rate = value), set.rate++),
    });
    Object.defineProperty(audio, "preservesPitch", {
      get: () => pitch,
      set: (value: boolean) => ((pitch = value), set.pitch++),
    });
    applySpeed(audio, 1);
    expect(set).toEqual({ rate: 0, pitch: 0 });
    applySpeed(audio, 1.5);
    applySpeed(audio, 1.5);
    expect(set).toEqual({ rate: 1, pitch: 0 });
    pitch = false;
    applySpeed(audio, 1.5);
    expect([set, pitch]).toEqual([{ rate: 1, pitch: 1 }, true]);
  });
});
