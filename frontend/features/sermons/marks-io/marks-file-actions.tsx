// Export and import of the reader's marks, for the panel of marks: the JSON file that imports
// back, Markdown to read elsewhere, and the import of a file the reader picks.
import { type ChangeEvent, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { MarksFileError } from "../../../shared/lib/marks/marks-file";
import { showAlert } from "../../../shared/ui/dialogs/alert-store";
import { secondaryButtonClass } from "../../../shared/ui/dialogs/dialog-styles";
import { exportMarksFile, exportMarksMarkdown } from "./marks-export";
import { importMarksText } from "./marks-import";

export interface MarksFileActionsProps {
  /** The content language in force: it names the folder kept files go to. */
  locale: string;
  /** Called once an import added marks, so the list shows them. */
  onImported: () => void;
}

export function MarksFileActions({ locale, onImported }: MarksFileActionsProps) {
  const { t } = useTranslation();
  const picker = useRef<HTMLInputElement>(null);
  const [busy, setBusy] = useState(false);

  const run = async (work: () => Promise<string>, failure: string) => {
    setBusy(true);
    try {
      void showAlert(await work());
    } catch (error) {
      console.error("marks file:", error);
      const reason = error instanceof MarksFileError ? error.reason : null;
      void showAlert(t(reason ? `marks_io.${reason}` : failure));
    } finally {
      setBusy(false);
    }
  };

  const exportJson = () =>
    run(async () => {
      const { path, count } = await exportMarksFile(locale);
      return t("marks_io.exported", { count, path });
    }, "marks_io.export_failed");
  const exportMarkdown = () =>
    run(
      async () => t("marks_io.exported_markdown", { path: await exportMarksMarkdown(locale) }),
      "marks_io.export_failed",
    );
  const onPicked = (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    event.target.value = "";
    if (!file) return;
    void run(async () => {
      const { added, skipped } = await importMarksText(await file.text());
      if (added > 0) onImported();
      return t("marks_io.imported", { added, skipped });
    }, "marks_io.import_failed");
  };

  return (
    <div role="group" aria-label={t("marks_io.group")} className="flex flex-wrap gap-2">
      <button
        type="button"
        className={secondaryButtonClass}
        disabled={busy}
        onClick={() => void exportJson()}
      >
        {t("marks_io.export")}
      </button>
      <button
        type="button"
        className={secondaryButtonClass}
        disabled={busy}
        onClick={() => void exportMarkdown()}
      >
        {t("marks_io.export_markdown")}
      </button>
      <button
        type="button"
        className={secondaryButtonClass}
        disabled={busy}
        onClick={() => picker.current?.click()}
      >
        {t("marks_io.import")}
      </button>
      <input
        ref={picker}
        type="file"
        accept=".json,application/json"
        aria-label={t("marks_io.import")}
        data-marks-import=""
        className="sr-only"
        tabIndex={-1}
        onChange={onPicked}
      />
    </div>
  );
}
