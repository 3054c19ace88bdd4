// The document model as a pdfmake document definition, in the standard Helvetica faces.
import {
  type ChipsBlock,
  type ParagraphBlock,
  type PdfDocument,
  PAGE_SIZE,
  type TextRun,
} from "./document-model";
import { HELVETICA_LINE_HEIGHT, helveticaWidth } from "./helvetica-widths";

export type Content = Record<string, unknown>;

export const HELVETICA = {
  normal: "Helvetica",
  bold: "Helvetica-Bold",
  italics: "Helvetica-Oblique",
  bolditalics: "Helvetica-BoldOblique",
} as const;

function inline(run: TextRun, linkColor: string): Content {
  const out: Content = { text: run.text };
  if (run.bold) out.bold = true;
  if (run.italic) out.italics = true;
  if (run.size !== undefined) out.fontSize = run.size;
  if (run.link !== undefined) {
    out.link = run.link;
    out.color = linkColor;
  }
  return out;
}

function paragraphContent(block: ParagraphBlock, linkColor: string): Content {
  return {
    text: block.runs.map((run) => inline(run, linkColor)),
    fontSize: block.size,
    alignment: block.align,
    lineHeight: block.lineHeight,
    margin: [...block.margin],
  };
}

interface PlacedChip {
  label: string;
  x: number;
  width: number;
}

/** Chips placed on lines no wider than `width`; a chip wider than a line has one to itself. */
export function chipLines(block: ChipsBlock, width: number): PlacedChip[][] {
  const [padX] = block.padding;
  const [gapRight] = block.gap;
  const lines: PlacedChip[][] = [];
  let line: PlacedChip[] = [];
  let x = 0;
  for (const label of block.labels) {
    const chipWidth = helveticaWidth(label, block.size) + 2 * padX;
    if (line.length > 0 && x + chipWidth > width) {
      lines.push(line);
      line = [];
      x = 0;
    }
    line.push({ label, x, width: chipWidth });
    x += chipWidth + gapRight;
  }
  if (line.length > 0) lines.push(line);
  return lines;
}

function chipsContent(block: ChipsBlock, width: number): Content {
  const [padX, padY] = block.padding;
  const [, gapBelow] = block.gap;
  const height = HELVETICA_LINE_HEIGHT * block.size + 2 * padY;
  // Each line: the rounded backgrounds, then the labels set back onto them.
  const lines = chipLines(block, width).map((line) => ({
    stack: [
      {
        canvas: line.map((chip) => ({
          type: "rect",
          x: chip.x,
          y: 0,
          w: chip.width,
          h: height,
          r: block.radius,
          color: block.background,
        })),
      },
      ...line.map((chip) => ({
        text: chip.label,
        fontSize: block.size,
        relativePosition: { x: chip.x + padX, y: padY - height },
      })),
    ],
    margin: [0, 0, 0, gapBelow],
    unbreakable: true,
  }));
  return { stack: lines, margin: [...block.margin] };
}

/**
 * pdfmake's definition of the document; `picture` is the picture as a data address, or
 * undefined to leave it out.
 */
export function pdfmakeDefinition(doc: PdfDocument, picture: string | undefined): Content {
  const width = PAGE_SIZE.width - 2 * doc.pageMargin;
  const height = PAGE_SIZE.height - 2 * doc.pageMargin;
  const content: Content[] = [];
  for (const block of doc.blocks) {
    if (block.type === "paragraph") content.push(paragraphContent(block, doc.linkColor));
    else if (block.type === "chips") content.push(chipsContent(block, width));
    // Drawn by the host (rendererFor); here at least each half's text in its place.
    else if (block.type === "pair")
      content.push({
        columns: block.cells.map((cell) => ({
          text: cell.runs.map((run) => inline(run, doc.linkColor)),
          fontSize: block.size,
        })),
        columnGap: block.gap,
        margin: [...block.margin],
      });
    else if (picture !== undefined) {
      // As wide as the page, unless that would make it and its margins taller than a page.
      const [, top, , bottom] = block.margin;
      content.push({
        image: picture,
        fit: [width, height - top - bottom],
        margin: [...block.margin],
      });
    }
  }
  return {
    pageSize: { width: PAGE_SIZE.width, height: PAGE_SIZE.height },
    pageMargins: doc.pageMargin,
    info: { title: doc.title },
    defaultStyle: { font: "Helvetica" },
    compress: true,
    content,
  };
}
