import { describe, expect, it } from "vitest";
import { askForVerse, takeVerseRequest } from "./verse-request";

describe("verse requests", () => {
  it.each<[string, string[], [string, boolean][]]>([
    [
      "answered once",
      ["8"],
      [
        ["8", true],
        ["8", false],
      ],
    ],
    [
      "another verse does not spend it",
      ["8"],
      [
        ["7", false],
        ["8", true],
      ],
    ],
    [
      "the last request stands",
      ["1", "12"],
      [
        ["1", false],
        ["12", true],
      ],
    ],
    [
      "an emptied field asks for nothing",
      ["8", " "],
      [
        [" ", false],
        ["8", false],
        ["", false],
      ],
    ],
    [
      "nothing asked",
      [],
      [
        ["", false],
        ["3", false],
      ],
    ],
  ])("%s", (_, asks, takes) => {
    takeVerseRequest("8");
    takeVerseRequest("12");
    for (const verse of asks) askForVerse(verse);
    for (const [verse, answer] of takes) expect(takeVerseRequest(verse), verse).toBe(answer);
  });
});
