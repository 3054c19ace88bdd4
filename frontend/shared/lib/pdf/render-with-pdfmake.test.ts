// @vitest-environment node
// The standard-font renderer, read back with poppler's tools.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import sharp from "sharp";
import { afterAll, afterEach, describe, expect, it, vi } from "vitest";
import { PAGE_SIZE, paragraph, type PdfDocument } from "./document-model";
import { helveticaWidth } from "./helvetica-widths";
import { htmlRuns } from "./html-runs";
import { chipLines } from "./pdfmake-definition";
import { renderWithPdfmake } from "./render-with-pdfmake";
import { chipsBlock, testDocument } from "./testing/documents";
import { installPdfmakeWithHtmlParser } from "./testing/pdf-test-setup";
import {
  pdfFonts,
  pdfLinks,
  pdfPageCount,
  pdfPictures,
  type PictureRow,
  pdfText,
} from "./testing/poppler";
import { samplePicture } from "./testing/sample-pictures";

installPdfmakeWithHtmlParser();
const dir = mkdtempSync(path.join(tmpdir(), "tolmar-pdfmake-"));
afterAll(() => rmSync(dir, { recursive: true, force: true }));
afterEach(() => {
  vi.restoreAllMocks();
});

const FULL_WIDTH = PAGE_SIZE.width - 40;

const chips = chipsBlock;
const document = testDocument;

async function written(doc: PdfDocument, name: string): Promise<string> {
  const file = path.join(dir, `${name}.pdf`);
  writeFileSync(file, await renderWithPdfmake(doc));
  return file;
}

/** Drawn size in points of a picture that pdfimages lists (its resolution is rounded). */
const drawn = (p: PictureRow) => ({
  width: (p.width / p.xPpi) * 72,
  height: (p.height / p.yPpi) * 72,
});
const near = (value: number, expected: number) => Math.abs(value - expected) / expected < 0.02;

describe("the standard-font renderer", () => {
  it("prints the text in order with links, chips and the picture at full width", async () => {
    const file = await written(
      document(
        [
          paragraph([{ text: "Lumière (Tl.1) : Le titre", bold: true }], 18, [0, 0, 0, 10], {
            align: "center",
          }),
          { type: "picture", margin: [0, 0, 0, 15] },
          paragraph([{ text: "Introduction", bold: true }], 10, [0, 4, 0, 4]),
          paragraph(
            [
              { text: "1.", bold: true },
              { text: " " },
              ...htmlRuns(
                '<b>Frères</b>, <i>écoutez</i><br>voir <a href="https://example.org/notes?a=1&amp;b=2">les notes</a> <span>«\u00a0œuvre\u00a0» — 5 €</span>',
              ),
            ],
            10,
            [0, 0, 0, 0],
          ),
          chips(["[Tl.12v3-5, 7]", "[Tl.4v 10]"]),
          paragraph([{ text: "Voir Tl.9.", italic: true }], 10, [0, 6, 0, 0]),
        ],
        samplePicture("rayons"),
      ),
      "full",
    );
    expect(pdfText(file).split("\n").filter(Boolean)).toEqual([
      "Lumière (Tl.1) : Le titre",
      "Introduction",
      "1. Frères, écoutez",
      "voir les notes « œuvre » — 5 €",
      "[Tl.12v3-5, 7] [Tl.4v 10]",
      "Voir Tl.9.",
      "\f",
    ]);
    const fonts = pdfFonts(file);
    expect(fonts.map((f) => f.name).sort()).toEqual([
      "Helvetica",
      "Helvetica-Bold",
      "Helvetica-Oblique",
    ]);
    expect(fonts.every((f) => !f.embedded)).toBe(true);
    const links = pdfLinks(file);
    expect(new Set(links.map((l) => l.href))).toEqual(
      new Set(["https://example.org/notes?a=1&b=2"]),
    );
    expect(
      links
        .map((l) => l.text)
        .join("")
        .trim(),
    ).toBe("les notes");
    const [picture, ...others] = pdfPictures(file);
    expect(others).toEqual([]);
    expect(picture).toMatchObject({ page: 1, width: 320, height: 180 });
    expect(near(drawn(picture!).width, FULL_WIDTH)).toBe(true);
    expect(picture!.xPpi).toBe(picture!.yPpi);
  });

  it("fits a picture taller than a page into the page, keeping its proportions", async () => {
    const tall = await sharp({
      create: { width: 20, height: 400, channels: 3, background: "#336699" },
    })
      .png()
      .toBuffer();
    const file = await written(
      document([{ type: "picture", margin: [0, 0, 0, 15] }], new Uint8Array(tall)),
      "tall",
    );
    const [picture] = pdfPictures(file);
    expect(near(drawn(picture!).height, PAGE_SIZE.height - 40 - 15)).toBe(true);
    expect(picture!.xPpi).toBe(picture!.yPpi);
    expect(pdfPageCount(file)).toBe(1);
  });

  it.each([
    ["bytes of no known format", new Uint8Array([1, 2, 3, 4, 5, 6, 7, 8, 9])],
    ["a damaged PNG", new Uint8Array([...samplePicture("colombe").subarray(0, 40), 0, 0, 0])],
  ])("leaves out %s and prints the rest", async (_name, picture) => {
    const errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const file = await written(
      document(
        [
          { type: "picture", margin: [0, 0, 0, 15] },
          paragraph([{ text: "Le texte reste" }], 10, [0, 0, 0, 0]),
        ],
        picture,
      ),
      "bad-picture",
    );
    expect(pdfText(file).trim()).toBe("Le texte reste");
    expect(pdfPictures(file)).toEqual([]);
    expect(errors).toHaveBeenCalled();
  });

  it("flows a long text onto further pages", async () => {
    const verses = Array.from({ length: 120 }, (_, i) => [
      paragraph(
        [{ text: `${i + 1}.`, bold: true }, { text: " Une ligne de texte." }],
        10,
        [0, 0, 0, 0],
      ),
      chips([`[Tl.${i + 1}v1]`]),
    ]).flat();
    const file = await written(document(verses), "long");
    expect(pdfPageCount(file)).toBeGreaterThan(1);
    const text = pdfText(file);
    expect(text.indexOf("120. Une ligne")).toBeGreaterThan(text.indexOf("1. Une ligne"));
  });
});

describe("chips laid out for the standard fonts", () => {
  it("measures printable ASCII as the Helvetica face does", () => {
    // The metrics that pdfmake's own pdfkit carries.
    const helvetica = createRequire(import.meta.url)("pdfkit/standard-fonts/Helvetica") as {
      glyphWidths: number[];
    };
    for (let code = 0x20; code <= 0x7e; code++) {
      expect(helveticaWidth(String.fromCharCode(code), 1000)).toBe(
        helvetica.glyphWidths[code - 0x20],
      );
    }
  });

  it("wraps onto a new line the chip that would pass the right edge", () => {
    const label = "[Tl.100v10-12, 7]";
    const width = helveticaWidth(label, 10) + 4;
    const perLine = Math.floor((FULL_WIDTH + 3) / (width + 3));
    const lines = chipLines(chips(Array(perLine + 1).fill(label)) as never, FULL_WIDTH);
    expect(lines.map((line) => line.length)).toEqual([perLine, 1]);
    expect(lines[0]![1]!.x).toBeCloseTo(width + 3);
    expect(lines[1]![0]!.x).toBe(0);
  });
});
