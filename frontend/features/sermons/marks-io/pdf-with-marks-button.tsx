// The reader band's second export: the sermon's PDF with the reader's own highlights and notes,
// each below its verse. The plain export beside it stays as it always was.
import { NotebookPen } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useLanguage } from "../../../shared/lib/i18n/language-context";
import { marksList } from "../../../shared/lib/user-store/client";
import { exportSermonPdf } from "../pdf/export-sermon-pdf";
import type { SermonWithVerses } from "../queries/sermons";

export async function exportSermonPdfWithMarks(
  sermon: SermonWithVerses,
  lang: string,
  noteLabel: string,
): Promise<void> {
  await exportSermonPdf(sermon, lang, async () => ({
    marks: (await marksList(lang)).filter((m) => m.sermon === sermon.number),
    noteLabel,
  }));
}

export function PdfWithMarksButton({
  sermon,
  className,
}: {
  sermon: SermonWithVerses;
  className: string;
}) {
  const { t } = useTranslation();
  const { lng } = useLanguage();
  const label = t("marks_io.pdf_with_marks");
  return (
    <button
      type="button"
      className={className}
      aria-label={label}
      title={label}
      onClick={() => {
        exportSermonPdfWithMarks(sermon, lng, t("marks_io.pdf_note")).catch((error: unknown) =>
          console.error(error),
        );
      }}
    >
      <NotebookPen aria-hidden size={20} />
    </button>
  );
}
