// A PDF document as data: the sermon and hymn exports build it, and either renderer draws it
// (pdfmake in the page, or the host's Pango renderer for text the standard fonts cannot show).
// Every length is in points (1/72 inch). The host reads the same fields: change both together.

/** Left, top, right, bottom. */
export type Margin = readonly [number, number, number, number];

export interface TextRun {
  /** "\n" breaks the line. */
  text: string;
  bold?: boolean;
  italic?: boolean;
  /** Points; the paragraph's size when absent. */
  size?: number;
  /** Address the run leads to; the run is drawn in the document's link colour. */
  link?: string;
}

export interface ParagraphBlock {
  type: "paragraph";
  runs: TextRun[];
  size: number;
  align: "left" | "center" | "justify";
  /** Multiple of the font's own line height. */
  lineHeight: number;
  margin: Margin;
}

/** Labels on rounded backgrounds, in a row that wraps. */
export interface ChipsBlock {
  type: "chips";
  labels: string[];
  size: number;
  background: string;
  radius: number;
  /** Inner space: horizontal, vertical. */
  padding: readonly [number, number];
  /** Space after each chip: to its right, below it. */
  gap: readonly [number, number];
  margin: Margin;
}

/** The document's picture, as wide as the page with its own proportions. */
export interface PictureBlock {
  type: "picture";
  margin: Margin;
}

/** One side of a pair: runs in their own language. */
export interface PairCell {
  /** BCP 47 tag of the cell's text: its fonts, glyph forms and direction. */
  language: string;
  /** No runs leave the cell's half blank. */
  runs: TextRun[];
}

/** Two texts side by side, the first in the left half: a verse beside its translation. */
export interface PairBlock {
  type: "pair";
  cells: readonly [PairCell, PairCell];
  size: number;
  /** Between the two halves. */
  gap: number;
  margin: Margin;
}

export type Block = ParagraphBlock | ChipsBlock | PictureBlock | PairBlock;

export interface PdfDocument {
  /** Shown by viewers as the document's title. */
  title: string;
  /** BCP 47 tag of the text: picks the glyph forms of Chinese and Japanese. */
  language: string;
  /** The same on every side of every page. */
  pageMargin: number;
  linkColor: string;
  blocks: Block[];
  /** Bytes of the picture that picture blocks show; a picture that cannot be decoded is left out. */
  picture?: Uint8Array;
}

/** A4, as both renderers lay it out. */
export const PAGE_SIZE = { width: 595.28, height: 841.89 } as const;

/** Runs of one style: plain text unless told otherwise. */
export function paragraph(
  runs: TextRun[],
  size: number,
  margin: Margin,
  options: { align?: ParagraphBlock["align"]; lineHeight?: number } = {},
): ParagraphBlock {
  return {
    type: "paragraph",
    runs,
    size,
    align: options.align ?? "left",
    lineHeight: options.lineHeight ?? 1,
    margin,
  };
}
