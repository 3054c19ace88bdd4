// Advance widths of the standard Helvetica face (1/1000 em) for printable ASCII, which is what
// chip labels are made of; chips are laid out before pdfmake sees them, so they need measuring.
// Other characters count as the width of a digit.
const ASCII_WIDTHS = [
  278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
  556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
  611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
  667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500,
  222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,
];
const OTHER_WIDTH = 556;

/** Line height that pdfmake gives Helvetica: ascender less descender. */
export const HELVETICA_LINE_HEIGHT = (718 + 207) / 1000;

/** Width in points of `text` in regular Helvetica at `size` points. */
export function helveticaWidth(text: string, size: number): number {
  let units = 0;
  for (const ch of text) {
    const code = ch.codePointAt(0) ?? 0;
    units +=
      code >= 0x20 && code <= 0x7e ? (ASCII_WIDTHS[code - 0x20] ?? OTHER_WIDTH) : OTHER_WIDTH;
  }
  return (units * size) / 1000;
}
