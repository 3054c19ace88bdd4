// Where a track resumes: its saved place, unless it is within the last 30 s or cannot be used.
import { describe, expect, it } from "vitest";
import { resumeAt, saveIntervalMs } from "./listening-rules";

describe("where a track resumes", () => {
  it.each([
    ["never played", null, 1200, 0],
    ["at 10:00 of 20:00", { position: 600, duration: 1200 }, 1200, 600],
    ["31 s before the end", { position: 1169, duration: 1200 }, 1200, 1169],
    ["30 s before the end", { position: 1170, duration: 1200 }, 1200, 0],
    ["5 s before the end", { position: 1195, duration: 1200 }, 1200, 0],
    ["finished (its place is its end)", { position: 1200, duration: 1200 }, 1200, 0],
    ["a file now shorter than the place", { position: 900, duration: 1200 }, 600, 0],
    ["the file's length not known yet", { position: 600, duration: 1200 }, NaN, 600],
    ["neither length known", { position: 600, duration: 0 }, 0, 600],
    ["a track shorter than 30 s", { position: 12, duration: 25 }, 25, 0],
    ["at its very start", { position: 0, duration: 1200 }, 1200, 0],
    ["a place that is no number", { position: NaN, duration: 1200 }, 1200, 0],
    ["a negative place", { position: -4, duration: 1200 }, 1200, 0],
  ])("%s", (_what, saved, duration, expected) => {
    expect(resumeAt(saved, duration)).toBe(expected);
  });
});

describe("how often a playing track's place is saved", () => {
  it.each([
    [1, 4000],
    [0.75, 4000],
    [1.5, 4000 / 1.5],
    [2, 2000],
    [NaN, 4000],
    [0, 4000],
  ])("at %s× every %s ms of the clock", (rate, ms) => {
    expect(saveIntervalMs(rate)).toBeCloseTo(ms, 9);
  });
});
