// The parallel PDF's document: titles, verse pairs by number with a blank half for a missing
// verse, each half in its own language, and the renderer that honours them.
import { describe, expect, it } from "vitest";
import type { PairBlock, TextRun } from "../../../shared/lib/pdf/document-model";
import { rendererFor } from "../../../shared/lib/pdf/render-pdf";
import type { SermonWithVerses } from "../queries/sermons";
import type { Verse } from "../queries/sermon-schema";
import { parallelDocument } from "./parallel-document";

const verse = (number: number, content: string, extra: Partial<Verse> = {}): Verse =>
  ({ id: number, sermon_id: 1, number, content, verse_links: null, ...extra }) as Verse;

const sermon = (chapter: string, title: string, verses: Verse[], note: string | null) =>
  ({
    id: 1,
    number: 1,
    chapter,
    title,
    sub_title: null,
    similar_sermon: note,
    verses,
  }) as SermonWithVerses;

const text = (runs: TextRun[]) => runs.map((r) => r.text).join("");

describe("parallelDocument", () => {
  const french = sermon(
    "Lumière",
    "La lumière",
    [
      verse(1, "<b>Frères</b>, écoutez", { title: "Introduction" }),
      verse(2, "La nuit<br>passe", {
        concordances: {
          id: 2,
          num_pred: 1,
          num_verset: 2,
          concordance: [{ label: "[Tl.3v5]", sermon_number: 3, verse_number: 5 }],
        },
      }),
    ],
    "Suite en Tl.9.",
  );
  const russian = sermon("Свет", "Свет", [verse(1, "Братья, слушайте")], null);
  const doc = parallelDocument(
    { sermon: french, locale: "fr-fr" },
    { sermon: russian, locale: "ru-ru" },
  );
  const pairs = doc.blocks as PairBlock[];

  it("sets each verse beside its translation, a blank half where one lacks it", () => {
    expect(pairs.map((p) => [text(p.cells[0].runs), text(p.cells[1].runs)])).toEqual([
      ["Lumière (Tl.1) : La lumière", "Свет (Tl.1) : Свет"],
      ["Introduction\n1. Frères, écoutez", "1. Братья, слушайте"],
      ["2. La nuit\npasse\n[Tl.3v5]", ""],
      ["Suite en Tl.9.", ""],
    ]);
  });

  it("names each half's language, and goes to the renderer that honours it", () => {
    expect(pairs.every((p) => p.type === "pair")).toBe(true);
    expect(pairs.map((p) => p.cells.map((c) => c.language))).toEqual(
      Array(4).fill(["fr-FR", "ru-RU"]),
    );
    expect(rendererFor(doc)).toBe("host");
  });
});
