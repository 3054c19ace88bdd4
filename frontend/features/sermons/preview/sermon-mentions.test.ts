// The sermons a closing note names, each a reference to the sermon's top.
import { describe, expect, it } from "vitest";
import { noteParts } from "./sermon-mentions";

const shape = (note: string) =>
  noteParts(note).map((part) =>
    "text" in part ? part.text : `<${part.reference.label}→${part.reference.sermon_number}>`,
  );

describe("noteParts", () => {
  it.each([
    [
      "Cette prédication se poursuit dans « La promesse » (Tl.9).",
      ["Cette prédication se poursuit dans « La promesse » (", "<Tl.9→9>", ")."],
    ],
    ["Suite en Tl.9.", ["Suite en ", "<Tl.9→9>", "."]],
    ["Voir Tl.12 et Tl.3", ["Voir ", "<Tl.12→12>", " et ", "<Tl.3→3>"]],
    ["Un verset [Tl.3v5] n'est pas une mention", ["Un verset [Tl.3v5] n'est pas une mention"]],
    ["Aucune mention.", ["Aucune mention."]],
  ])("%s", (note, parts) => {
    expect(shape(note)).toEqual(parts);
  });

  it("leads to the sermon's top", () => {
    expect(noteParts("Tl.9")).toEqual([
      { reference: { label: "Tl.9", sermon_number: 9, verse_number: 0 } },
    ]);
  });
});
