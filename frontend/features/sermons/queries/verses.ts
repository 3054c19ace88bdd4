// Verse search across every active sermon of a language. The typed text becomes terms (words, and
// phrases in double quotes), each of which a verse's title or text must contain, compared in the
// host's folded form: case always, accents and marks too unless `exact`. Terms are bound values.
import type { SqlHandle } from "../../../shared/lib/bridge/sql";
import { openDatabase } from "../../../shared/lib/data/open-database";
import type { Order } from "../../../shared/lib/data/pagination";
import { checkedOrder, expectTable } from "../../../shared/lib/queries/checked-order";
import type { VerseHit } from "../../../shared/lib/queries/content-types";
import { fold } from "../../../shared/lib/text-fold/text-fold";
import { searchTerms } from "../../../shared/lib/text-fold/search-terms";

const COLUMNS =
  "v.id, v.sermon_id, v.number, v.title, v.content, v.verse_links, s.is_active, " +
  "s.number as sermon_number";
const JOIN_SERMONS = "INNER JOIN sermons s ON v.sermon_id = s.id";

/** A slice of the hits, in their order. */
export interface VersePage {
  offset: number;
  limit: number;
}

/** How the typed text is compared. */
export interface VerseSearchOptions {
  /** Accents and marks must match as typed (case is still folded). */
  exact?: boolean;
}

const contains = (column: string, folding: string) => `${column} LIKE '%' || ${folding}(?) || '%'`;

/** One term's test, on the index's folded columns or on the verse's own. */
function termCondition(indexed: boolean, exact: boolean): string {
  const folding = exact ? "case_fold" : "search_fold";
  const column = (name: "title" | "content") => {
    if (!indexed) return `${folding}(v.${name})`;
    return exact ? `coalesce(f.${name}_exact, f.${name})` : `f.${name}`;
  };
  return `(${contains(column("title"), folding)} OR ${contains(column("content"), folding)})`;
}

/** True when the term, folded, holds three characters in a row that are not LIKE wildcards. */
function narrowable(term: string): boolean {
  return fold(term)
    .split(/[%_]/)
    .some((run) => Array.from(run).length >= 3);
}

/** The FROM and WHERE of the search and the values they bind, through the index or not. */
function searchFrom(
  terms: string[],
  indexed: boolean,
  exact: boolean,
): { from: string; values: string[] } {
  const conditions = terms.map(() => termCondition(indexed, exact));
  const values = terms.flatMap((t) => [t, t]);
  const where = `s.is_active = 1 AND ${conditions.join(" AND ")}`;
  if (!indexed) return { from: `FROM verses v ${JOIN_SERMONS} WHERE ${where}`, values };
  // The host's trigram index of the language's verses, attached once built, with their folded
  // forms. It drives the query in verse id order, so a page stops after its rows; the LIKE tests
  // still decide each row, so hits and order are those of the plain query.
  const match = terms.map(() => "search_fold(?)").join(", ");
  return {
    from:
      "FROM trigrams.verse_trigrams t INNER JOIN trigrams.verse_folds f ON f.id = t.rowid " +
      `INNER JOIN verses v ON v.id = t.rowid ${JOIN_SERMONS} ` +
      `WHERE verse_trigrams MATCH trigram_match(${match}) AND ${where}`,
    values: [...terms, ...values],
  };
}

/**
 * Runs `select … from … tail` through the trigram index when a term allows it, and as the plain
 * scan when none does or the index is not there (not built yet, stale after the database changed,
 * or of an older kind). `indexedTail` is the tail in the index's terms, or null to always scan.
 */
async function searchRows<T>(
  db: SqlHandle,
  select: string,
  tail: string,
  indexedTail: string | null,
  tailValues: unknown[],
  terms: string[],
  exact: boolean,
): Promise<T[]> {
  if (indexedTail !== null && terms.some(narrowable)) {
    const { from, values } = searchFrom(terms, true, exact);
    try {
      return await db.select<T>(`${select} ${from}${indexedTail}`, [...values, ...tailValues]);
    } catch {
      // No index attached: the plain scan below gives the same rows, or the real error.
    }
  }
  const { from, values } = searchFrom(terms, false, exact);
  return db.select<T>(`${select} ${from}${tail}`, [...values, ...tailValues]);
}

/** Every verse holding every term of `search`, or the `page` of them; no other limit. */
export async function findVerses(
  table: string,
  locale: string,
  search: string,
  order?: Order,
  page?: VersePage,
  options: VerseSearchOptions = {},
): Promise<VerseHit[]> {
  expectTable(table, "verses");
  const ordered = checkedOrder(table, order);
  const terms = searchTerms(search);
  if (terms.length === 0) return [];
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
  const select = `SELECT ${COLUMNS}`;
  return searchRows<VerseHit>(db, select, tail, indexedTail, tailValues, terms, !!options.exact);
}

/** How many verses `findVerses` finds for `search`. */
export async function countVerses(
  table: string,
  locale: string,
  search: string,
  options: VerseSearchOptions = {},
): Promise<number> {
  expectTable(table, "verses");
  const terms = searchTerms(search);
  if (terms.length === 0) return 0;
  const db = await openDatabase(locale);
  const select = "SELECT COUNT(*) as total";
  const [row] = await searchRows<{ total: number }>(db, select, "", "", [], terms, !!options.exact);
  return row?.total ?? 0;
}
