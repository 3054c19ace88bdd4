// Renders a document on the host (Pango and Cairo: shaping, bidirectional text, embedded font
// subsets), for text that the standard PDF fonts cannot show.
import { renderPdf } from "../bridge/commands";
import type { PdfDocument } from "./document-model";

/**
 * The request body: the length of the document's JSON as 4 bytes, little-endian, the JSON
 * (UTF-8, without the picture), then the picture's bytes, if any.
 */
function hostRequest(doc: PdfDocument): Uint8Array {
  const { picture, ...model } = doc;
  const json = new TextEncoder().encode(JSON.stringify(model));
  const body = new Uint8Array(4 + json.length + (picture?.length ?? 0));
  new DataView(body.buffer).setUint32(0, json.length, true);
  body.set(json, 4);
  if (picture) body.set(picture, 4 + json.length);
  return body;
}

export function renderOnHost(doc: PdfDocument): Promise<Uint8Array> {
  return renderPdf(hostRequest(doc));
}
