// Verse search across every active sermon of a language.
import { openDatabase } from "../data/open-database";
import type { Order } from "../data/pagination";
import { checkedOrder, expectTable } from "./checked-order";
import type { VerseHit } from "./content-types";
import { likeTerm } from "./list-params";

const SEARCH =
  "SELECT v.id, v.sermon_id, v.number, v.title, v.content, v.verse_links, s.is_active, " +
  "s.number as sermon_number FROM verses v INNER JOIN sermons s ON v.sermon_id = s.id " +
  "WHERE s.is_active = 1 AND (v.title LIKE ? OR v.content LIKE ?)";

/** Every verse whose title or text contains `search`; no limit. */
export async function findVerses(
  table: string,
  locale: string,
  search: string,
  order?: Order,
): Promise<VerseHit[]> {
  expectTable(table, "verses");
  const ordered = checkedOrder(table, order);
  if (search === "") return [];
  const db = await openDatabase(locale);
  const sql = ordered ? `${SEARCH} ORDER BY v.${ordered.column} ${ordered.direction}` : SEARCH;
  return db.select<VerseHit>(sql, [likeTerm(search), likeTerm(search)]);
}
