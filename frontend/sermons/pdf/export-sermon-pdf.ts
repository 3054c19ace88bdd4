import type { SermonWithVerses } from "../../core/queries/sermons";

/** Exports a sermon as a PDF document under the Downloads folder. */
export async function exportSermonPdf(sermon: SermonWithVerses, locale: string): Promise<void> {
  void sermon;
  void locale;
  console.log("PDF export is not available yet");
}
