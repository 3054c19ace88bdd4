// Renders a document whose text fits Windows-1252 in the page, with pdfmake and the standard
// Helvetica faces (not embedded). pdfmake is loaded only when a document is made.
import type { PdfDocument } from "./document-model";
import { HELVETICA, pdfmakeDefinition } from "./pdfmake-definition";
import { pictureType } from "./picture-type";

type PdfMake = typeof import("pdfmake").default;

let loaded: Promise<PdfMake> | undefined;

async function load(): Promise<PdfMake> {
  const pdfmake = (await import("pdfmake")).default;
  if (pdfmake.addFontContainer) {
    // The page's build: the faces' metrics come as a container.
    pdfmake.addFontContainer((await import("pdfmake/build/standard-fonts/Helvetica")).default);
  } else {
    // Node (tests): the faces are known by name; no other file may be read.
    const faces = new Set<string>(Object.values(HELVETICA));
    pdfmake.setLocalAccessPolicy?.((path) => faces.has(path));
  }
  pdfmake.setFonts({ Helvetica: { ...HELVETICA } });
  // Nothing in a document is ever fetched.
  pdfmake.setUrlAccessPolicy(() => false);
  return pdfmake;
}

async function render(doc: PdfDocument, picture: string | undefined): Promise<Uint8Array> {
  const pdfmake = await (loaded ??= load());
  const buffer = await pdfmake.createPdf(pdfmakeDefinition(doc, picture)).getBuffer();
  return new Uint8Array(buffer.buffer, buffer.byteOffset, buffer.byteLength);
}

function dataAddress(bytes: Uint8Array, type: string): string {
  let binary = "";
  const chunk = 0x8000;
  for (let i = 0; i < bytes.length; i += chunk) {
    binary += String.fromCharCode(...bytes.subarray(i, i + chunk));
  }
  return `data:${type};base64,${btoa(binary)}`;
}

/** The document as PDF bytes; a picture that cannot be drawn is left out and the rest printed. */
export async function renderWithPdfmake(doc: PdfDocument): Promise<Uint8Array> {
  const type = doc.picture ? pictureType(doc.picture) : undefined;
  if (doc.picture && !type) console.error("PDF: the picture is neither PNG nor JPEG; left out");
  if (!doc.picture || !type) return render(doc, undefined);
  try {
    return await render(doc, dataAddress(doc.picture, type));
  } catch (error) {
    console.error("PDF: the picture could not be drawn; left out:", error);
    return render(doc, undefined);
  }
}
