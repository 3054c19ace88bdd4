// The printer icon in the parallel view: both languages side by side as one PDF file under the
// first language's sermons, named by the chapter and both locales, opened at once.
import { savePdf } from "../../../shared/lib/pdf/save-pdf";
import { reportingFailure } from "../../../shared/ui/dialogs/report-failure";
import { sermonPdfName } from "../pdf/export-sermon-pdf";
import { parallelDocument, type ParallelSide } from "./parallel-document";

export async function exportParallelPdf(first: ParallelSide, second: ParallelSide): Promise<void> {
  await reportingFailure("pdf", () =>
    savePdf(parallelDocument(first, second), {
      locale: first.locale,
      kind: "Sermons",
      name: sermonPdfName(first.sermon.chapter, `${first.locale}-${second.locale}`),
    }),
  );
}
