// After a language's content database was replaced, every mark of that language is placed again
// on the new text. The pass reads only the marked sermons and writes only the marks that moved,
// so it runs at every refresh too: a database replaced while the program was closed, or a pass
// cut short, is caught up without keeping track of which file the marks were placed on.
import { databaseExists, openDatabase } from "../data/open-database";
import { plainText } from "../html/plain-text";
import { markPut, marksList } from "../user-store/client";
import type { Mark } from "../user-store/types";
import { type AnchorOutcome, type AnchorVerse, reanchor } from "./reanchor";

/** How the marks came out, and how many of them had to be written. */
export type ReanchorCount = Record<AnchorOutcome | "changed", number>;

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

/**
 * Places `lang`'s marks (`marks` when the caller has just read them) on its database as it is
 * now; null when it is not installed.
 */
export async function reanchorLanguage(
  lang: string,
  known?: readonly Mark[],
): Promise<ReanchorCount | null> {
  if (!(await databaseExists(lang))) return null;
  const marks = known ?? (await marksList(lang));
  const count: ReanchorCount = { kept: 0, moved: 0, unplaced: 0, changed: 0 };
  const sermons = [...new Set(marks.map((m) => m.sermon))];
  // SQLite takes at most 32,766 bound values; a reader's marks span far fewer sermons.
  const texts = sermons.length > 0 ? await sermonTexts(lang, sermons) : new Map();
  for (const mark of marks) {
    const { mark: placed, outcome } = reanchor<Mark>(mark, texts.get(mark.sermon) ?? null);
    count[outcome] += 1;
    if (placed === mark) continue;
    await markPut(placed);
    count.changed += 1;
  }
  return count;
}
