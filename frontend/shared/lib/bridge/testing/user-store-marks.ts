// Marks in the test double's user store: the host's shape checks, its rows and its rule for an
// import that is given the same mark twice.
import type Database from "better-sqlite3";
import type { Mark, MarkColor, MarkKind } from "../../user-store/types";
import { type ArgChecks, CONTEXT_CHARS, NOTE_BYTES } from "./user-store-checks";

const KINDS = ["highlight", "note", "bookmark"];

/** A checked mark; its times are left out of a mark the page puts. */
type MarkRow = Omit<Mark, "created" | "updated"> & {
  created: number | null;
  updated: number | null;
};

function checkedMark(a: ArgChecks, name: string, value: unknown): MarkRow {
  const m = a.nested(name, value);
  const kind = m.text("kind");
  if (!KINDS.includes(kind)) m.fail("kind", '"highlight", "note" or "bookmark"');
  const [start, end] = [m.integer("start"), m.integer("end")];
  if (end < start) m.fail("end", "at least start");
  const color = m.optionalInteger("color");
  if (color !== null && color > 3) m.fail("color", "0, 1, 2, 3 or null");
  if (typeof m.raw("placed") !== "boolean") m.fail("placed", "true or false");
  return {
    id: m.name("id"),
    kind: kind as MarkKind,
    lang: m.name("lang"),
    sermon: m.integer("sermon"),
    verse: m.integer("verse"),
    start,
    end,
    quote: m.text("quote"),
    before: m.text("before", undefined, CONTEXT_CHARS),
    after: m.text("after", undefined, CONTEXT_CHARS),
    color: color as MarkColor | null,
    note: m.optionalText("note", NOTE_BYTES),
    placed: m.flag("placed"),
    created: m.optionalInteger("created"),
    updated: m.optionalInteger("updated"),
  };
}

const COLUMNS = `id, kind, lang, sermon, verse, range_start AS start, range_end AS "end", quote,
  context_before AS before, context_after AS after, color, note, placed, created, updated`;

function answer(row: Record<string, unknown>): Record<string, unknown> {
  return { ...row, placed: row.placed === 1 };
}

function write(db: Database.Database, m: MarkRow): void {
  db.prepare(
    `INSERT INTO marks (id, kind, lang, sermon, verse, range_start, range_end, quote,
       context_before, context_after, color, note, placed, created, updated)
     VALUES (@id, @kind, @lang, @sermon, @verse, @start, @end, @quote, @before, @after, @color,
       @note, @placed, @created, @updated)
     ON CONFLICT (id) DO UPDATE SET kind = excluded.kind, lang = excluded.lang,
       sermon = excluded.sermon, verse = excluded.verse, range_start = excluded.range_start,
       range_end = excluded.range_end, quote = excluded.quote,
       context_before = excluded.context_before, context_after = excluded.context_after,
       color = excluded.color, note = excluded.note, placed = excluded.placed,
       updated = excluded.updated`,
  ).run({ ...m, placed: m.placed ? 1 : 0 });
}

function stored(db: Database.Database, id: string): Record<string, unknown> {
  return answer(db.prepare(`SELECT ${COLUMNS} FROM marks WHERE id = ?`).get(id) as never);
}

export function listMarks(db: Database.Database, lang: string | null): unknown[] {
  const rows = db
    .prepare(
      `SELECT ${COLUMNS} FROM marks WHERE @lang IS NULL OR lang = @lang ORDER BY updated DESC, created DESC, id`,
    )
    .all({ lang }) as Record<string, unknown>[];
  return rows.map(answer);
}

/** A new mark is stamped created and updated now; a kept one keeps its created. */
export function putMark(db: Database.Database, a: ArgChecks): unknown {
  const mark = checkedMark(a, "mark", a.raw("mark"));
  const now = Date.now();
  const kept = db.prepare("SELECT created FROM marks WHERE id = ?").get(mark.id) as
    { created: number } | undefined;
  write(db, { ...mark, created: kept?.created ?? now, updated: now });
  return stored(db, mark.id);
}

export function deleteMark(db: Database.Database, id: string): boolean {
  return db.prepare("DELETE FROM marks WHERE id = ?").run(id).changes > 0;
}

/** What makes two marks the same one when their ids differ. */
function contentOf(m: MarkRow) {
  const { kind, lang, sermon, verse, start, end, quote, note, color } = m;
  return { kind, lang, sermon, verse, start, end, quote, note, color };
}

/** Marks keep their times; one whose id or whose content is kept already is skipped. */
export function importMarks(db: Database.Database, a: ArgChecks): unknown {
  const now = Date.now();
  const marks = a.list("marks", Number.MAX_SAFE_INTEGER).map((m, i) => {
    const mark = checkedMark(a, `marks[${i}]`, m);
    return { ...mark, created: mark.created ?? now, updated: mark.updated ?? mark.created ?? now };
  });
  const byId = db.prepare("SELECT 1 FROM marks WHERE id = ?");
  const same = db.prepare(
    `SELECT 1 FROM marks WHERE kind = @kind AND lang = @lang AND sermon = @sermon
       AND verse = @verse AND range_start = @start AND range_end = @end AND quote = @quote
       AND note IS @note AND color IS @color`,
  );
  let added = 0;
  for (const mark of marks) {
    if (byId.get(mark.id) || same.get(contentOf(mark))) continue;
    write(db, mark);
    added++;
  }
  return { added, skipped: marks.length - added };
}
