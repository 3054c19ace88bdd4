import { describe, expect, it } from "vitest";
import { readingPlace, type BlockSpan } from "./reading-place";

// Five verses of 200 pixels, 20 apart, shifted by `offset` (the window scrolled by -offset).
const blocks = (offset: number): BlockSpan[] =>
  [1, 2, 3, 4, 5].map((verse, i) => ({
    verse,
    top: offset + i * 220,
    bottom: offset + i * 220 + 200,
  }));

describe("readingPlace", () => {
  it.each<[string, BlockSpan[], number, number, number | undefined, boolean | undefined]>([
    ["no verses", [], 0, 700, undefined, undefined],
    ["at the top: the first verse, whatever crosses the middle", blocks(100), 0, 700, 1, false],
    ["the verse across the middle", blocks(-320), 320, 700, 4, false],
    ["the verse above a gap at the middle", blocks(-80), 80, 700, 2, false],
    ["the middle above every block", blocks(400), 10, 700, 1, false],
    ["scrolled to the end: the end in view", blocks(-460), 560, 700, 4, true],
    ["everything fits: at the top and finished", blocks(0), 0, 1200, 1, true],
    ["the last verse two pixels below the window", blocks(-378), 378, 700, 4, false],
    ["the last verse one pixel below the window counts", blocks(-379), 379, 700, 4, true],
  ])("%s", (_, spans, scrollY, height, verse, finished) => {
    const place = readingPlace(spans, { scrollY, height });
    expect(place?.verse).toBe(verse);
    expect(place?.finished).toBe(finished);
  });
});
