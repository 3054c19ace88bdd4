// Whether a document's text can be shown with the standard PDF fonts, which carry the
// Windows-1252 characters only.
import type { PdfDocument } from "./document-model";

// Windows-1252 beyond Latin-1: what it puts at 0x80-0x9F.
const EXTRA = new Set("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");

// Composed forms count: the renderers receive "é" as one character even when stored as two.
function fits(text: string): boolean {
  for (const ch of text.normalize("NFC")) {
    const code = ch.codePointAt(0) ?? 0;
    if (code === 0x0a || code === 0x09) continue;
    if ((code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff)) continue;
    if (!EXTRA.has(ch)) return false;
  }
  return true;
}

/** Every character that the document shows is a Windows-1252 character, and no pair needs its
 * halves' own languages. */
export function fitsWindows1252(doc: PdfDocument): boolean {
  return doc.blocks.every((block) => {
    if (block.type === "paragraph") return block.runs.every((run) => fits(run.text));
    if (block.type === "chips") return block.labels.every(fits);
    // Each half names its own language, which only the host's renderer honours.
    if (block.type === "pair") return false;
    return true;
  });
}
