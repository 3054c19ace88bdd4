import { describe, expect, it } from "vitest";
import type { Verse } from "../queries/sermon-schema";
import { distinctVerses, isMarkedVerse, leadingInteger, verseTarget } from "./reader-verses";

const verse = (number: number, labels: string[] = [], id = 1000 + number): Verse => ({
  id,
  number,
  sermon_id: 1,
  content: `v${number}`,
  verse_links: null,
  concordances:
    labels.length === 0
      ? undefined
      : {
          id,
          num_pred: 1,
          num_verset: number,
          concordance: labels.map((label) => ({ label, sermon_number: 2, verse_number: 3 })),
        },
});

const twelve = Array.from({ length: 12 }, (_, i) => verse(i + 1));
const fromTwo = [2, 3, 4, 5].map((n) => verse(n));

describe("verse targets", () => {
  it.each([
    ["nothing typed", twelve, "", { kind: "none" }],
    ["not a number", twelve, "abc", { kind: "none" }],
    ["verse 1: the top, never a block", twelve, "1", { kind: "top" }],
    ["a verse in the sermon", twelve, "7", { kind: "verse", index: 6 }],
    ["digits followed by text", twelve, "7b", { kind: "verse", index: 6 }],
    ["the last verse", twelve, "12", { kind: "verse", index: 11 }],
    ["past the last verse", twelve, "15", { kind: "beyond", typed: "15" }],
    [
      "a sermon without verse 1 finds its verses by number",
      fromTwo,
      "5",
      { kind: "verse", index: 3 },
    ],
    ["a sermon without verse 1, its missing first verse", fromTwo, "1", { kind: "top" }],
    ["a sermon without verse 1, past its end", fromTwo, "6", { kind: "beyond", typed: "6" }],
    ["a sermon without verses", [], "4", { kind: "none" }],
  ])("%s", (_, verses, typed, expected) => {
    expect(verseTarget(verses, typed)).toEqual(expected);
  });

  it("reads leading integers", () => {
    expect([leadingInteger("12"), leadingInteger(" 4x"), leadingInteger("x4")]).toEqual([
      12,
      4,
      Number.NaN,
    ]);
  });

  it("marks a verse named exactly, above 1", () => {
    expect(isMarkedVerse(verse(3), "3")).toBe(true);
    expect(isMarkedVerse(verse(1), "1")).toBe(false);
    expect(isMarkedVerse(verse(3), "03")).toBe(false);
  });
});

describe("distinct verses", () => {
  it("shows a verse with two concordance rows once, with the references of both", () => {
    const rows = [verse(1), verse(2, ["[Tl.1v2]"]), verse(2, ["[Tl.9v4]", "[Tl.8v1-2]"]), verse(3)];
    const shown = distinctVerses(rows);
    expect(shown.map((v) => v.number)).toEqual([1, 2, 3]);
    expect(shown[1]!.concordances!.concordance.map((r) => r.label)).toEqual([
      "[Tl.1v2]",
      "[Tl.9v4]",
      "[Tl.8v1-2]",
    ]);
  });

  it("keeps a list without repeats as it is", () => {
    expect(distinctVerses(twelve)).toEqual(twelve);
  });
});
