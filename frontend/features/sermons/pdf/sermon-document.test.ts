import { describe, expect, it } from "vitest";
import type { Block, ParagraphBlock } from "../../../shared/lib/pdf/document-model";
import { chipsBlock } from "../../../shared/lib/pdf/testing/documents";
import type { Verse } from "../queries/sermon-schema";
import type { SermonWithVerses } from "../queries/sermons";
import { sermonPdfName } from "./export-sermon-pdf";
import { sermonDocument } from "./sermon-document";

function verse(number: number, content: string, extra: Partial<Verse> = {}): Verse {
  return { id: number, number, sermon_id: 1, content, verse_links: null, ...extra };
}

function sermon(extra: Partial<SermonWithVerses> = {}): SermonWithVerses {
  return {
    id: 1,
    number: 1,
    chapter: "Lumière",
    title: "La lumière qui ne s'éteint pas",
    sub_title: "Dimanche matin",
    similar_sermon: "Voir la prédication Tl.9.",
    verses: [
      verse(1, "<b>Frères</b>, écoutez", { title: "Introduction" }),
      verse(2, "La nuit<br>passe", {
        concordances: {
          id: 2,
          num_pred: 1,
          num_verset: 2,
          concordance: [
            { label: "[Tl.12v3-5, 7]", sermon_number: 12, verse_number: 3 },
            { label: "[Tl.4v 10]", sermon_number: 4, verse_number: 10 },
          ],
        },
      }),
    ],
    ...extra,
  };
}

const PICTURE = new Uint8Array([0x89, 0x50, 0x4e, 0x47]);

/** The blocks in brief: "title", "picture", "heading", "verse n", "chips n" (count), "note". */
function outline(blocks: Block[]): string[] {
  return blocks.map((block) => {
    if (block.type === "picture") return "picture";
    if (block.type === "chips") return `chips ${block.labels.length}`;
    if (block.type === "pair") return "pair";
    const first = block.runs[0];
    if (block.size === 18) return "title";
    if (first?.italic) return "note";
    if (first?.bold && /^\d+\.$/.test(first.text)) return `verse ${first.text}`;
    return "heading";
  });
}

const text = (block: Block | undefined) =>
  (block as ParagraphBlock).runs.map((run) => run.text).join("");

describe("the sermon document", () => {
  it("has the title, the picture, each verse with heading and chips, then the note", () => {
    const doc = sermonDocument(sermon(), "fr-fr", PICTURE);
    expect(outline(doc.blocks)).toEqual([
      "title",
      "picture",
      "heading",
      "verse 1.",
      "chips 0",
      "verse 2.",
      "chips 2",
      "note",
    ]);
    expect(doc.blocks[0]).toEqual({
      type: "paragraph",
      runs: [
        { text: "Lumière (Tl.1) : La lumière qui ne s'éteint pas Dimanche matin", bold: true },
      ],
      size: 18,
      align: "center",
      lineHeight: 1,
      margin: [0, 0, 0, 10],
    });
    expect(doc.blocks[1]).toEqual({ type: "picture", margin: [0, 0, 0, 15] });
    expect(doc.blocks[2]).toMatchObject({ runs: [{ text: "Introduction", bold: true }] });
    expect(doc.blocks[2]).toMatchObject({ margin: [0, 4, 0, 4] });
    expect(doc.blocks[3]).toMatchObject({
      runs: [
        { text: "1.", bold: true },
        { text: " " },
        { text: "Frères", bold: true },
        { text: ", écoutez" },
      ],
      size: 10,
      align: "left",
    });
    expect(text(doc.blocks[5])).toBe("2. La nuit\npasse");
    expect(doc.blocks[6]).toEqual(chipsBlock(["[Tl.12v3-5, 7]", "[Tl.4v 10]"]));
    expect(doc.blocks[7]).toMatchObject({
      runs: [{ text: "Voir la prédication Tl.9.", italic: true }],
      margin: [0, 6, 0, 0],
    });
    expect(doc).toMatchObject({ title: text(doc.blocks[0]), language: "fr-FR", pageMargin: 20 });
    expect(doc.picture).toBe(PICTURE);
  });

  it("puts sermon 9's picture after the note", () => {
    const doc = sermonDocument(sermon({ number: 9 }), "fr-fr", PICTURE);
    expect(outline(doc.blocks).slice(0, 2)).toEqual(["title", "heading"]);
    expect(outline(doc.blocks).slice(-2)).toEqual(["note", "picture"]);
  });

  it("without picture, subtitle or note: the first verse follows the title", () => {
    const doc = sermonDocument(
      sermon({ sub_title: null, similar_sermon: "", verses: [verse(1, "seul")] }),
      "fr-fr",
      undefined,
    );
    expect(outline(doc.blocks)).toEqual(["title", "verse 1.", "chips 0"]);
    expect(text(doc.blocks[0])).toBe("Lumière (Tl.1) : La lumière qui ne s'éteint pas");
    expect(doc.picture).toBeUndefined();
  });

  it.each([
    ["cn-zh", "zh-CN"],
    ["sa-ar", "ar-SA"],
    ["in-hi", "hi-IN"],
    ["jp-ja", "ja-JP"],
    ["cn-hant", "zh-Hant"],
  ])("in %s the text is marked as %s", (locale, language) => {
    expect(sermonDocument(sermon(), locale, undefined).language).toBe(language);
  });
});

describe("the sermon document with the reader's marks", () => {
  it("puts each mark below its verse, and those no longer placed after the verses", () => {
    const doc = sermonDocument(sermon({ similar_sermon: null }), "fr-fr", undefined, {
      noteLabel: "Note",
      marks: [
        { verse: 2, quote: "La nuit", note: "Relire", placed: true },
        { verse: 1, quote: "Frères", note: null, placed: true },
        { verse: 2, quote: "", note: null, placed: true },
        { verse: 7, quote: "ailleurs", note: null, placed: true },
        { verse: 1, quote: "perdu", note: "Où ?", placed: false },
      ],
    });
    expect(doc.blocks.map((b) => (b.type === "paragraph" ? text(b) : b.type))).toEqual([
      "Lumière (Tl.1) : La lumière qui ne s'éteint pas Dimanche matin",
      "Introduction",
      "1. Frères, écoutez",
      "chips",
      "“Frères”",
      "2. La nuit\npasse",
      "chips",
      "“La nuit” — Note: Relire",
      "“ailleurs”",
      "“perdu” — Note: Où ?",
    ]);
  });
});

describe("the sermon's file name", () => {
  it.each([
    ["Lumière", "fr-fr", "Lumière-fr-fr"],
    ["光", "cn-zh", "光-cn-zh"],
    ["A/B\\C", "fr-fr", "A-B-C-fr-fr"],
    ["..", "fr-fr", "..-fr-fr"],
  ])("%j in %s is %j", (chapter, locale, name) => {
    expect(sermonPdfName(chapter, locale)).toBe(name);
  });
});
