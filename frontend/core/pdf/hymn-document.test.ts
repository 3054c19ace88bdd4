import { describe, expect, it } from "vitest";
import type { Album, Hymn } from "../queries/content-types";
import type { PdfDocument } from "./document-model";
import { hymnPdfName } from "./export-hymn-pdf";
import { hymnDocument } from "./hymn-document";
import { rendererFor } from "./render-pdf";

const album: Album = {
  id: 2,
  title: "Cantiques de louange",
  description: null,
  order: 1,
  is_active: 1,
};

function hymn(content: string | null, title = "Gloire à Toi"): Hymn {
  return { id: 7, album_id: 2, order: 1, title, content, audio: null, is_active: 1 };
}

describe("the hymn document", () => {
  it("has the album heading, then one justified paragraph per line of lyrics", () => {
    const doc = hymnDocument(hymn("Gloire à <b>Toi</b>\r\nSeigneur\n\nAmen"), album, "fr-fr");
    expect(doc.blocks).toEqual([
      {
        type: "paragraph",
        runs: [{ text: "Cantiques de louange", bold: true }],
        size: 16,
        align: "center",
        lineHeight: 1,
        margin: [0, 0, 6, 15],
      },
      ...[
        [{ text: "Gloire à " }, { text: "Toi", bold: true }],
        [{ text: "Seigneur" }],
        [],
        [{ text: "Amen" }],
      ].map((runs) => ({
        type: "paragraph",
        runs,
        size: 12,
        align: "justify",
        lineHeight: 1.5,
        margin: [0, 6, 0, 0],
      })),
    ]);
    expect(doc).toMatchObject({ title: "Gloire à Toi", language: "fr-FR", pageMargin: 20 });
  });

  it("keeps an empty heading row when the album is missing", () => {
    const doc = hymnDocument(hymn("Amen"), undefined, "fr-fr");
    expect(doc.blocks[0]).toMatchObject({ runs: [], size: 16 });
    expect(doc.blocks).toHaveLength(2);
  });
});

describe("the hymn's file name", () => {
  it.each([
    ["Gloire à Toi", "Cantiques de louange", "gloire-a-toi-cantiques-de-louange"],
    ["Un - deux_trois", "Chœurs courts", "un-deuxtrois-choeurs-courts"],
    ["Amen", "", "amen-"],
    // Letters outside the transliterated scripts: the Base64 of the text, in lower case.
    ["主", "", `${Buffer.from("主").toString("base64").toLowerCase()}-`],
  ])("%j of %j is %j", (title, albumTitle, name) => {
    expect(hymnPdfName(title, albumTitle)).toBe(name);
  });
});

describe("the renderer chosen by the text", () => {
  const doc = (text: string, label = "[Tl.1v1]"): PdfDocument => ({
    title: "",
    language: "fr-FR",
    pageMargin: 20,
    linkColor: "#0000ff",
    blocks: [
      {
        type: "paragraph",
        runs: [{ text }],
        size: 10,
        align: "left",
        lineHeight: 1,
        margin: [0, 0, 0, 0],
      },
      {
        type: "chips",
        labels: [label],
        size: 10,
        background: "#bfdbfe",
        radius: 2,
        padding: [2, 1],
        gap: [3, 1],
        margin: [0, 0, 0, 0],
      },
    ],
  });

  it.each([
    ["French with œ, “quotes”, € and —", "L’œuvre « ici » coûte 5 € — oui\n", "pdfmake"],
    ["Latin-1 letters and a no-break space", "Straße, Ñandú, 100\u00a0%", "pdfmake"],
    ["an accent written as a combining mark", "e\u0301te\u0301", "pdfmake"],
    ["Polish", "Zażółć gęślą jaźń", "host"],
    ["Romanian", "Știință", "host"],
    ["Turkish", "İstanbul ğ ş", "host"],
    ["Vietnamese", "Tiếng Việt", "host"],
    ["Russian", "Свет", "host"],
    ["Greek", "Φως", "host"],
    ["Chinese", "光", "host"],
    ["Arabic", "نور", "host"],
    ["Hindi", "प्रकाश", "host"],
    ["an emoji", "🙏", "host"],
  ])("%s goes to %s", (_name, text, renderer) => {
    expect(rendererFor(doc(text))).toBe(renderer);
  });

  it("looks at the chips too", () => {
    expect(rendererFor(doc("ok", "[Тл.1v1]"))).toBe("host");
  });
});
