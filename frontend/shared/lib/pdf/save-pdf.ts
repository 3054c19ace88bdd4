// The last steps of every export: render, write under Downloads (replacing an earlier file of
// that name) and open with the desktop's default application.
import { writeFile } from "../bridge/fs";
import { buildDownloadPath, type FolderKind } from "../offline/download-paths";
import { openDownloadedFile } from "../offline/offline-files";
import type { PdfDocument } from "./document-model";
import { type Renderer, renderPdf } from "./render-pdf";

export interface SavedPdf {
  /** Relative to the Downloads folder. */
  path: string;
  renderer: Renderer;
  size: number;
}

export async function savePdf(
  doc: PdfDocument,
  target: { locale: string; kind: FolderKind; name: string },
  renderer?: Renderer,
): Promise<SavedPdf> {
  const rendered = await renderPdf(doc, renderer);
  const path = await buildDownloadPath(target.locale, target.kind, target.name, "pdf");
  // One write of the whole file: a temporary file renamed over any earlier one.
  await writeFile(path, rendered.bytes, { baseDir: "Download" });
  await openDownloadedFile(path);
  return { path, renderer: rendered.renderer, size: rendered.bytes.length };
}
