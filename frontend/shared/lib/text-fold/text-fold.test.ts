// @vitest-environment node
// The page's folding against the host's: the shared table of cases, whose forms the host's ICU
// gives; then where the folded matches fall in the original text, and the typed terms.
import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import { searchTerms } from "./search-terms";
import { fold, foldedIncludes, foldedRanges, foldMapped } from "./text-fold";

interface FoldCase {
  name: string;
  text: string;
  search: string;
  exact: string;
}

const CASES = JSON.parse(
  readFileSync(new URL("../../../../tests/fixtures/search-folding.json", import.meta.url), "utf8"),
) as FoldCase[];

describe("fold", () => {
  it.each(CASES.map((c) => [c.name, c]))("%s: the host's forms", (_name, c) => {
    expect(fold(c.text).normalize("NFC")).toBe(c.search);
    expect(fold(c.text, "exact").normalize("NFC")).toBe(c.exact);
  });

  it("gives every folded unit the original range it came from", () => {
    const text = "Aß e\u0301ﬁ";
    const folded = foldMapped(text);
    expect(folded.text).toBe("ass efi");
    expect(folded.from).toEqual([0, 1, 1, 2, 3, 5, 5]);
    expect(folded.to).toEqual([1, 2, 2, 3, 5, 6, 6]);
  });
});

describe("foldedRanges", () => {
  const marked = (text: string, terms: string[], form?: "exact") =>
    foldedRanges(foldMapped(text, form ?? "search"), terms, form ?? "search").map(([a, b]) =>
      text.slice(a, b),
    );

  it.each([
    ["Voici l'École, ÉCOLE et ecole", ["ecole"], undefined, ["École", "ÉCOLE", "ecole"]],
    ["Voici l'École, ÉCOLE et ecole", ["école"], "exact", ["École", "ÉCOLE"]],
    ["e\u0301cole", ["ecole"], undefined, ["e\u0301cole"]],
    ["Свет и СВЕТ", ["свет"], undefined, ["Свет", "СВЕТ"]],
    ["Straße", ["SS"], undefined, ["ß"]],
    ["Straße", ["as"], undefined, ["aß"]],
    ["بِسْمِ ٱللَّهِ", ["الله"], undefined, ["ٱللَّهِ"]],
    ["la foi de la foi", ["foi", "a f"], undefined, ["a foi", "a foi"]],
    ["(dit) 100%", ["(", "%"], undefined, ["(", "%"]],
    ["rien", [""], undefined, []],
  ] as const)("in %j, %j marks %j", (text, terms, form, parts) => {
    expect(marked(text, [...terms], form)).toEqual(parts);
  });

  it("folds in-memory filters the same way", () => {
    expect(foldedIncludes("Français", "FRANCAIS")).toBe(true);
    expect(foldedIncludes("Русский", "русс")).toBe(true);
    expect(foldedIncludes("Français", "francais", "exact")).toBe(false);
  });
});

describe("searchTerms", () => {
  it.each([
    ["foi", ["foi"]],
    ["  la   foi ", ["la", "foi"]],
    ['"la foi" vient', ["la foi", "vient"]],
    ['vient "de  la" foi', ["vient", "de  la", "foi"]],
    ['"open phrase', ["open phrase"]],
    ['"" foi "  "', ["foi"]],
    ["foi foi", ["foi"]],
    ["%", ["%"]],
    ["", []],
  ])("%j gives %j", (typed, terms) => {
    expect(searchTerms(typed)).toEqual(terms);
  });
});
