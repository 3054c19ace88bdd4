// The marks written under Downloads: the file that imports back, and Markdown to read elsewhere.
import i18next from "i18next";
import { writeFile } from "../../../shared/lib/bridge/fs";
import { databaseExists, openDatabase } from "../../../shared/lib/data/open-database";
import { marksFileText } from "../../../shared/lib/marks/marks-file";
import { type MarkdownLabels, marksMarkdown } from "../../../shared/lib/marks/marks-markdown";
import { buildDownloadPath } from "../../../shared/lib/offline/download-paths";
import { openDownloadedFile } from "../../../shared/lib/offline/offline-files";
import { marksList } from "../../../shared/lib/user-store/client";
import type { Mark } from "../../../shared/lib/user-store/types";

const FOLDER = "Marks";
const encoder = new TextEncoder();

/** "marks-2027-01-03": one file a day, a later export of the day replacing the earlier one. */
export function marksFileName(now: Date): string {
  return `marks-${now.toISOString().slice(0, 10)}`;
}

/** "Lumière (Tl.1)" for each marked sermon still in its language's database. */
async function sermonLabels(marks: readonly Mark[]): Promise<Map<string, string>> {
  const labels = new Map<string, string>();
  for (const lang of new Set(marks.map((m) => m.lang))) {
    if (!(await databaseExists(lang))) continue;
    const numbers = [...new Set(marks.filter((m) => m.lang === lang).map((m) => m.sermon))];
    const db = await openDatabase(lang);
    const rows = await db.select<{ number: number; title: string | null }>(
      `SELECT number, title FROM sermons WHERE number IN (${numbers.map(() => "?").join(", ")})`,
      numbers,
    );
    for (const row of rows)
      labels.set(`${lang}/${row.number}`, `${row.title ?? ""} (Tl.${row.number})`.trim());
  }
  return labels;
}

async function write(locale: string, name: string, ext: string, text: string): Promise<string> {
  const path = await buildDownloadPath(locale, FOLDER, name, ext);
  // Copied into this realm's own array: an encoder's may come from another (a test's DOM).
  await writeFile(path, new Uint8Array(encoder.encode(text)), { baseDir: "Download" });
  return path;
}

/** Writes every mark to the day's JSON file; answers its path under Downloads and how many. */
export async function exportMarksFile(
  locale: string,
  now = new Date(),
): Promise<{ path: string; count: number }> {
  const marks = await marksList();
  return {
    path: await write(locale, marksFileName(now), "json", marksFileText(marks, now)),
    count: marks.length,
  };
}

/** Writes every mark as Markdown and opens it with the desktop's reader for it. */
export async function exportMarksMarkdown(locale: string, now = new Date()): Promise<string> {
  const marks = await marksList();
  const titles = await sermonLabels(marks);
  const t = (key: string, values?: Record<string, unknown>) => i18next.t(key, values);
  const labels: MarkdownLabels = {
    language: (lang) => lang,
    sermon: (lang, sermon) => titles.get(`${lang}/${sermon}`) ?? null,
    verse: (verse) => t("marks_io.verse", { number: verse }),
    unplaced: t("marks_io.unplaced"),
    bookmark: t("marks_io.bookmark"),
  };
  const path = await write(locale, marksFileName(now), "md", marksMarkdown(marks, labels));
  await openDownloadedFile(path);
  return path;
}
