import { describe, expect, it } from "vitest";
import { paragraph } from "../../../shared/lib/pdf/document-model";
import { hymnPdfName } from "./export-hymn-pdf";
import { hymnDocument } from "./hymn-document";
import { rendererFor } from "../../../shared/lib/pdf/render-pdf";
import {
  chipsBlock,
  sampleAlbum as album,
  sampleHymn as hymn,
  testDocument,
} from "../../../shared/lib/pdf/testing/documents";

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
  const doc = (text: string, label = "[Tl.1v1]") =>
    testDocument([paragraph([{ text }], 10, [0, 0, 0, 0]), chipsBlock([label])]);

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
