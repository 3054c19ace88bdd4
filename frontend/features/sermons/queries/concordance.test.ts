// @vitest-environment node
import { describe, expect, it } from "vitest";
import { parseConcordance } from "./concordance";

describe("parseConcordance", () => {
  it.each([
    ["[Tl.12v3-5, 7]", [{ label: "[Tl.12v3-5, 7]", sermon_number: 12, verse_number: 3 }]],
    ["[Tl.4v 10]", [{ label: "[Tl.4v 10]", sermon_number: 4, verse_number: 10 }]],
    ["[Tl.4]", []],
    ["see [Tl.4va] and [tl.4v1] and [Tl.x v1]", []],
    [
      "Voir [Tl.1v2], puis [Tl.30v 8 , 9-12].",
      [
        { label: "[Tl.1v2]", sermon_number: 1, verse_number: 2 },
        { label: "[Tl.30v 8 , 9-12]", sermon_number: 30, verse_number: 8 },
      ],
    ],
    ["", []],
  ])("%j", (text, expected) => {
    expect(parseConcordance(text)).toEqual(expected);
  });

  it.each(["[Tl.5v,3]", "[Tl.5v-3]"])("gives no verse number for %s", (text) => {
    const [ref] = parseConcordance(text);
    expect(ref?.sermon_number).toBe(5);
    expect(ref?.verse_number).toBeNaN();
  });
});
