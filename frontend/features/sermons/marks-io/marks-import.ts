// A marks file read back into the store. Its marks are then placed on the text installed here,
// which may be newer than the one they were made on.
import { placeMarksAgain } from "../../../shared/lib/marks/marks-placement";
import { readMarksFile } from "../../../shared/lib/marks/marks-file";
import { marksImport } from "../../../shared/lib/user-store/client";
import type { ImportCount } from "../../../shared/lib/user-store/types";

/** Imports the marks in `text`; a `MarksFileError` when it is not a marks file this program reads. */
export async function importMarksText(text: string): Promise<ImportCount> {
  const marks = readMarksFile(text);
  const count = await marksImport(marks);
  for (const lang of new Set(marks.map((m) => m.lang))) await placeMarksAgain(lang);
  return count;
}
