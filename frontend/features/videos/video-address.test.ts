import { describe, expect, it } from "vitest";
import { embedAddress, videoOf } from "./video-address";

describe("video address", () => {
  it.each([
    ["a watch address", "https://www.youtube.com/watch?v=q3Vd8kTlA01", "q3Vd8kTlA01", false],
    ["with a start time", "https://www.youtube.com/watch?v=mJ3kW8pN2g7&t=10", "mJ3kW8pN2g7", false],
    ["with a list after it", "https://www.youtube.com/watch?v=abc&list=PLx", "abc", false],
    ["with a fragment", "https://www.youtube.com/watch?v=abc#t=3", "abc", false],
    ["a playlist", "https://www.youtube.com/playlist?list=PLtolmar01x", "PLtolmar01x", true],
    ["a playlist with more", "https://www.youtube.com/playlist?list=PLa&index=2", "PLa", true],
  ])("%s gives its id", (_, url, id, playlist) => expect(videoOf(url)).toEqual({ id, playlist }));

  it.each([
    ["a short address", "https://youtu.be/Lp9oI2uY7j3"],
    ["an empty id", "https://www.youtube.com/watch?v=&t=3"],
    ["no address", null],
    ["an empty address", ""],
  ])("%s gives no video", (_, url) => expect(videoOf(url)).toBeNull());

  it("makes the player's address with its script interface on and autoplay off", () => {
    const base = "https://www.youtube.com/embed/";
    expect(embedAddress(base, { id: "abc", playlist: false })).toBe(
      "https://www.youtube.com/embed/abc?enablejsapi=1&autoplay=0",
    );
    expect(embedAddress(base, { id: "PLa", playlist: true })).toBe(
      "https://www.youtube.com/embed/videoseries?list=PLa&enablejsapi=1&autoplay=0",
    );
    // An id is never read as a path or further parameters.
    expect(embedAddress(base, { id: "../x?y=1", playlist: false })).toBe(
      "https://www.youtube.com/embed/..%2Fx%3Fy%3D1?enablejsapi=1&autoplay=0",
    );
  });
});
