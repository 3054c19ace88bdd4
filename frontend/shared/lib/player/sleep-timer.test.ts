// The sleep timer's arithmetic: when the fade begins, how the volume falls, and the length of its
// minute in a developer build started with a shorter one.
import { afterEach, describe, expect, it } from "vitest";
import {
  fadedVolume,
  fadeStartsAt,
  FADE_MS,
  minutesLeft,
  sleepMinuteMs,
  volumeNearEnd,
} from "./sleep-timer";

afterEach(() => {
  delete window.__TOLMAR_SETTINGS__;
});

describe("sleep timer", () => {
  it.each([
    [15, 60_000, 1000, 1000 + 15 * 60_000 - FADE_MS],
    [60, 60_000, 0, 60 * 60_000 - FADE_MS],
    [15, 1000, 0, 15_000 - FADE_MS],
    // Shorter than the fade: the fade starts at once and still lasts its whole length.
    [15, 100, 500, 500],
  ])("%s minutes of %s ms set at %s fade from %s", (minutes, minuteMs, now, expected) => {
    expect(fadeStartsAt(minutes, now, minuteMs)).toBe(expected);
  });

  it.each([
    ["just set", 0, 15],
    ["a moment later", 1, 15],
    ["one minute later", 60_000, 14],
    ["a minute and a moment later", 60_001, 14],
    ["in the last minute", 14 * 60_000 + 1, 1],
    ["at the pause", 15 * 60_000, 0],
    ["after the pause", 16 * 60_000, 0],
  ])("15 minutes, %s, show %s left", (_when, elapsed, expected) => {
    const fadesAt = fadeStartsAt(15, 0, 60_000);
    expect(minutesLeft(fadesAt, elapsed, 60_000)).toBe(expected);
  });

  it.each([
    [0.8, -10, 0.8],
    [0.8, 0, 0.8],
    [0.8, FADE_MS / 4, 0.6],
    [0.8, FADE_MS / 2, 0.4],
    [1, FADE_MS - 1, 1 / FADE_MS],
    [0.8, FADE_MS, 0],
    [0.8, FADE_MS * 3, 0],
  ])("from %s, %s ms into the fade, the volume is %s", (from, ms, expected) => {
    expect(fadedVolume(from, ms)).toBeCloseTo(expected, 10);
  });

  it.each([
    [1, 60, 1],
    [1, FADE_MS / 1000, 1],
    [1, FADE_MS / 2000, 0.5],
    [0.5, 0, 0],
  ])("at the end of the track from %s with %s s left the volume is %s", (from, left, expected) => {
    expect(volumeNearEnd(from, left)).toBeCloseTo(expected, 10);
  });

  it.each([
    ["nothing given", undefined, 60_000],
    ["250 ms", 250, 250],
    ["zero", 0, 60_000],
    ["a negative", -5, 60_000],
    ["no number", "250", 60_000],
  ])("a minute with %s lasts the right time", (_what, given, expected) => {
    window.__TOLMAR_SETTINGS__ = { sleepMinuteMs: given as number };
    expect(sleepMinuteMs()).toBe(expected);
  });
});
