// The reader's printer icon: the sermon on screen as a PDF file under Downloads, opened at once.
import { type SavedPdf, savePdf } from "../../../shared/lib/pdf/save-pdf";
import { reportingFailure } from "../../../shared/ui/dialogs/report-failure";
import type { Renderer } from "../../../shared/lib/pdf/render-pdf";
import { sermonPictureBytes } from "../queries/sermon-images";
import type { SermonWithVerses } from "../queries/sermons";
import { type PdfMarks, sermonDocument } from "./sermon-document";

/** The file name: the chapter, "-" and the locale; a path separator in the chapter becomes "-". */
export function sermonPdfName(chapter: string, locale: string): string {
  return `${chapter.replace(/[/\\\0]/g, "-")}-${locale}`;
}

/** Writes and opens the PDF; fails with the first error. */
async function writeSermonPdf(
  sermon: SermonWithVerses,
  locale: string,
  renderer?: Renderer,
  withMarks?: PdfMarks,
): Promise<SavedPdf> {
  const picture = sermon.cover ? await sermonPictureBytes(locale, sermon.cover) : undefined;
  return savePdf(
    sermonDocument(sermon, locale, picture, withMarks),
    { locale, kind: "Sermons", name: sermonPdfName(sermon.chapter, locale) },
    renderer,
  );
}

/**
 * Exports the sermon, with the reader's marks when `withMarks` gives them; a failure (theirs
 * included) is told in a message, its cause logged.
 */
export async function exportSermonPdf(
  sermon: SermonWithVerses,
  locale: string,
  withMarks?: () => Promise<PdfMarks>,
): Promise<void> {
  await reportingFailure("pdf", async () =>
    writeSermonPdf(sermon, locale, undefined, withMarks ? await withMarks() : undefined),
  );
}
