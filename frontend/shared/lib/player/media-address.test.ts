// @vitest-environment node
import { describe, expect, it } from "vitest";
import { mediaAddress } from "./media-address";

describe("mediaAddress", () => {
  it.each([
    [
      "http://127.0.0.1:1/tok/",
      "Aurenttolmar/Hymns/A_b.mp3",
      "http://127.0.0.1:1/tok/Aurenttolmar/Hymns/A_b.mp3",
    ],
    ["http://127.0.0.1:1/tok", "a/b.mp3", "http://127.0.0.1:1/tok/a/b.mp3"],
    // Characters that would otherwise end the path or escape a folder stay inside their segment.
    ["http://h/t/", "Others/a b#1?x%.mp3", "http://h/t/Others/a%20b%231%3Fx%25.mp3"],
    ["http://h/t/", "Hymns/été.mp3", "http://h/t/Hymns/%C3%A9t%C3%A9.mp3"],
  ])("%s + %s", (base, relative, expected) => {
    expect(mediaAddress(relative, base)).toBe(expected);
  });

  it("gives nothing without a media server", () => {
    expect(mediaAddress("a/b.mp3", "")).toBeUndefined();
  });
});
