import { describe, expect, it } from "vitest";
import { LINK_GAP, linksThatFit, MORE_WIDTH } from "./links-that-fit";

describe("linksThatFit", () => {
  const widths = [50, 80, 100, 60];
  const all = 50 + 80 + 100 + 60 + 3 * LINK_GAP;
  it.each([
    ["every link when the line holds them", all, 4],
    ["every link with room to spare", all + 500, 4],
    ["the first ones and room for the button", 50 + 80 + 100 + 2 * LINK_GAP + MORE_WIDTH, 3],
    ["one fewer when the button would not fit", 50 + 80 + 100 + 2 * LINK_GAP + MORE_WIDTH - 1, 2],
    ["none when even the first leaves no room", 50 + MORE_WIDTH - 1, 0],
    ["none in no space", 0, 0],
  ])("%s", (_, available, expected) => {
    expect(linksThatFit(widths, available)).toBe(expected);
  });
});
