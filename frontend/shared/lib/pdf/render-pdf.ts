// A document to PDF bytes, by whichever renderer shows its text correctly.
import type { Block, PdfDocument, TextRun } from "./document-model";
import { renderOnHost } from "./render-on-host";
import { renderWithPdfmake } from "./render-with-pdfmake";
import { fitsWindows1252 } from "./windows-1252";

export type Renderer = "pdfmake" | "host";

const composedRuns = (runs: TextRun[]): TextRun[] =>
  runs.map((run) => ({ ...run, text: run.text.normalize("NFC") }));

// Composed forms, so that "é" written as "e" and a combining accent still fits Windows-1252.
function composed(block: Block): Block {
  if (block.type === "paragraph") return { ...block, runs: composedRuns(block.runs) };
  if (block.type === "pair") {
    const [first, second] = block.cells;
    return {
      ...block,
      cells: [
        { ...first, runs: composedRuns(first.runs) },
        { ...second, runs: composedRuns(second.runs) },
      ],
    };
  }
  if (block.type === "chips")
    return { ...block, labels: block.labels.map((l) => l.normalize("NFC")) };
  return block;
}

/** The renderer for a document: the standard fonts when every character fits Windows-1252. */
export function rendererFor(doc: PdfDocument): Renderer {
  return fitsWindows1252(doc) ? "pdfmake" : "host";
}

export async function renderPdf(
  doc: PdfDocument,
  renderer?: Renderer,
): Promise<{ bytes: Uint8Array; renderer: Renderer }> {
  const ready: PdfDocument = { ...doc, blocks: doc.blocks.map(composed) };
  const chosen = renderer ?? rendererFor(ready);
  const bytes = chosen === "pdfmake" ? await renderWithPdfmake(ready) : await renderOnHost(ready);
  return { bytes, renderer: chosen };
}
