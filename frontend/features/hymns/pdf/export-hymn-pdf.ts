// The lyrics dialog's printer icon: a hymn's lyrics as a PDF file under Downloads, opened at once.
import { sanitiseFileName } from "../../../shared/lib/offline/file-names";
import type { Album, Hymn } from "../../../shared/lib/queries/content-types";
import { hymnDocument } from "./hymn-document";
import type { Renderer } from "../../../shared/lib/pdf/render-pdf";
import { type SavedPdf, savePdf } from "../../../shared/lib/pdf/save-pdf";
import { reportingFailure } from "../../../shared/ui/dialogs/report-failure";

/** The hymn's title and the album's, each file-safe with "-" and in lower case, joined by "-". */
export function hymnPdfName(hymnTitle: string, albumTitle: string): string {
  const part = (text: string) => sanitiseFileName(text, "-").toLowerCase();
  return `${part(hymnTitle)}-${part(albumTitle)}`;
}

/** Writes and opens the PDF; fails with the first error. */
function writeHymnPdf(
  hymn: Hymn,
  album: Album | undefined,
  locale: string,
  renderer?: Renderer,
): Promise<SavedPdf> {
  return savePdf(
    hymnDocument(hymn, album, locale),
    { locale, kind: "Hymns", name: hymnPdfName(hymn.title, album?.title ?? "") },
    renderer,
  );
}

/** Exports the lyrics; a failure is told in a message, its cause logged. */
export async function exportHymnPdf(
  hymn: Hymn,
  album: Album | undefined,
  locale: string,
): Promise<void> {
  await reportingFailure("pdf", () => writeHymnPdf(hymn, album, locale));
}
