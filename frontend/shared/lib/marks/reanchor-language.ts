// After a language's content database was replaced, every mark of that language is placed again
// on the new text. The database file's identity is kept per language, so a pass cut short (the
// program closed, a failure) is done again at the next start, and an unchanged file costs one look.
import { stat } from "../bridge/fs";
import { absoluteDatabasePath, locateDatabase } from "../data/database-location";
import { openDatabase } from "../data/open-database";
import { plainText } from "../html/plain-text";
import { markPut, marksList, settingGet, settingSet } from "../user-store/client";
import type { Mark } from "../user-store/types";
import { type AnchorOutcome, type AnchorVerse, reanchor } from "./reanchor";

export type ReanchorCount = Record<AnchorOutcome, number>;

const anchoredKey = (lang: string) => `marks.anchored.${lang}`;

/** What tells one file of a language's content from the next: where it is, its size and time. */
async function databaseIdentity(lang: string): Promise<string | null> {
  const info = await locateDatabase(lang, false);
  const path = await absoluteDatabasePath(info);
  try {
    const file = await stat(path, { baseDir: "AppData" });
    return `${path}:${file.size}:${file.mtime ?? ""}`;
  } catch {
    return null; // not installed: nothing to place the marks on yet
  }
}

/** The verses of `sermons` (by number) as plain text; a sermon that is gone has no entry. */
async function sermonTexts(
  lang: string,
  sermons: readonly number[],
): Promise<Map<number, AnchorVerse[]>> {
  const db = await openDatabase(lang);
  const rows = await db.select<{ sermon: number; number: number; content: string | null }>(
    "SELECT s.number AS sermon, v.number AS number, v.content AS content FROM verses v " +
      "INNER JOIN sermons s ON v.sermon_id = s.id " +
      `WHERE s.number IN (${sermons.map(() => "?").join(", ")}) ORDER BY s.number, v.number`,
    [...sermons],
  );
  const texts = new Map<number, AnchorVerse[]>();
  for (const row of rows) {
    const verses = texts.get(row.sermon) ?? [];
    verses.push({ number: row.number, text: plainText(row.content ?? "") });
    texts.set(row.sermon, verses);
  }
  return texts;
}

/** Places `lang`'s marks again when its database is not the one they were last placed on. */
export async function reanchorLanguage(lang: string): Promise<ReanchorCount | null> {
  const identity = await databaseIdentity(lang);
  if (identity === null || (await settingGet(anchoredKey(lang))) === identity) return null;
  const marks = await marksList(lang);
  const count: ReanchorCount = { kept: 0, moved: 0, unplaced: 0 };
  const sermons = [...new Set(marks.map((m) => m.sermon))];
  // SQLite takes at most 32,766 bound values; a reader's marks span far fewer sermons.
  const texts = sermons.length > 0 ? await sermonTexts(lang, sermons) : new Map();
  for (const mark of marks) {
    const { mark: placed, outcome } = reanchor<Mark>(mark, texts.get(mark.sermon) ?? null);
    count[outcome] += 1;
    if (placed !== mark) await markPut(placed);
  }
  await settingSet(anchoredKey(lang), identity);
  return count;
}
