// Verse search across every active sermon of a language.
import type { SqlHandle } from "../../../shared/lib/bridge/sql";
import { openDatabase } from "../../../shared/lib/data/open-database";
import type { Order } from "../../../shared/lib/data/pagination";
import { checkedOrder, expectTable } from "../../../shared/lib/queries/checked-order";
import type { VerseHit } from "../../../shared/lib/queries/content-types";
import { likeTerm } from "../../../shared/lib/queries/list-params";

const COLUMNS =
  "v.id, v.sermon_id, v.number, v.title, v.content, v.verse_links, s.is_active, " +
  "s.number as sermon_number";
const CONDITION = "s.is_active = 1 AND (v.title LIKE ? OR v.content LIKE ?)";
const PLAIN_FROM = `FROM verses v INNER JOIN sermons s ON v.sermon_id = s.id WHERE ${CONDITION}`;
// The host's trigram index of the language's verses, attached once built. It drives the query in
// verse id order, so a page stops after its rows; the LIKE test still decides each row, so hits
// and order are those of the plain query.
const NARROWED_FROM =
  "FROM trigrams.verse_trigrams t INNER JOIN verses v ON v.id = t.rowid " +
  "INNER JOIN sermons s ON v.sermon_id = s.id " +
  `WHERE verse_trigrams MATCH trigram_match(?) AND ${CONDITION}`;

/** A slice of the hits, in their order. */
export interface VersePage {
  offset: number;
  limit: number;
}

/** True when the text holds three characters in a row that are not LIKE wildcards. */
function narrowable(search: string): boolean {
  return search.split(/[%_]/).some((run) => Array.from(run).length >= 3);
}

/**
 * Runs `select … from … tail` through the trigram index when the text allows it, and as the plain
 * scan when it does not or the index is not there (not built yet, or stale after the database
 * changed). `indexedTail` is the tail in the index's terms, or null to always scan.
 */
async function searchRows<T>(
  db: SqlHandle,
  select: string,
  tail: string,
  indexedTail: string | null,
  tailValues: unknown[],
  search: string,
): Promise<T[]> {
  const term = likeTerm(search);
  if (indexedTail !== null && narrowable(search)) {
    try {
      return await db.select<T>(`${select} ${NARROWED_FROM}${indexedTail}`, [
        search,
        term,
        term,
        ...tailValues,
      ]);
    } catch {
      // No index attached: the plain scan below gives the same rows, or the real error.
    }
  }
  return db.select<T>(`${select} ${PLAIN_FROM}${tail}`, [term, term, ...tailValues]);
}

/** Every verse whose title or text contains `search`, or the `page` of them; no other limit. */
export async function findVerses(
  table: string,
  locale: string,
  search: string,
  order?: Order,
  page?: VersePage,
): Promise<VerseHit[]> {
  expectTable(table, "verses");
  const ordered = checkedOrder(table, order);
  if (search === "") return [];
  const db = await openDatabase(locale);
  let tail = ordered ? ` ORDER BY v.${ordered.column} ${ordered.direction}` : "";
  // Only an order by id is the index's own (t.rowid = v.id); ties of another order could come
  // in another sequence than the plain scan's.
  let indexedTail = ordered?.column === "id" ? ` ORDER BY t.rowid ${ordered.direction}` : null;
  const tailValues: number[] = [];
  if (page) {
    tail += " LIMIT ? OFFSET ?";
    if (indexedTail !== null) indexedTail += " LIMIT ? OFFSET ?";
    tailValues.push(page.limit, page.offset);
  }
  return searchRows<VerseHit>(db, `SELECT ${COLUMNS}`, tail, indexedTail, tailValues, search);
}

/** How many verses `findVerses` finds for `search`. */
export async function countVerses(table: string, locale: string, search: string): Promise<number> {
  expectTable(table, "verses");
  if (search === "") return 0;
  const db = await openDatabase(locale);
  const [row] = await searchRows<{ total: number }>(
    db,
    "SELECT COUNT(*) as total",
    "",
    "",
    [],
    search,
  );
  return row?.total ?? 0;
}
