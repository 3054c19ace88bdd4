// @vitest-environment node
import { describe, expect, it } from "vitest";
import { cutTitle, formatTime } from "./bar-text";

describe("bar texts", () => {
  it("cuts titles after 50 characters, counting letters rather than code units", () => {
    expect(cutTitle("x".repeat(50))).toBe("x".repeat(50));
    expect(cutTitle("x".repeat(51))).toBe(`${"x".repeat(50)}...`);
    expect(cutTitle("😀".repeat(51))).toBe(`${"😀".repeat(50)}...`);
  });

  it.each([
    [0, "0:00"],
    [59.9, "0:59"],
    [61, "1:01"],
    [3599, "59:59"],
    [3600, "1:00:00"],
    [4000.5, "1:06:40"],
    [NaN, "0:00"],
    [Infinity, "0:00"],
  ])("formats %s seconds as %s", (seconds, text) => {
    expect(formatTime(seconds)).toBe(text);
  });
});
