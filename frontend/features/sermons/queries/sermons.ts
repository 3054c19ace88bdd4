// Sermons: the validated list and one sermon with its verses, concordances and links.
import type { Row } from "../../../shared/lib/bridge/sql";
import { type Condition, loadModel, type Relation } from "../../../shared/lib/data/load-model";
import type { ProgressCallback } from "../../../shared/lib/data/download-progress";
import { paginate } from "../../../shared/lib/data/paginate";
import type { Order, Paginated } from "../../../shared/lib/data/pagination";
import { checkedOrder, expectTable } from "../../../shared/lib/queries/checked-order";
import { checkedPage, checkedRows } from "../../../shared/lib/queries/checked-rows";
import { parseConcordance } from "./concordance";
import { addSearch, Conditions, type ListParams } from "../../../shared/lib/queries/list-params";
import { type Sermon, sermonSchema, validated, type Verse, verseSchema } from "./sermon-schema";

const FROM = "FROM sermons s LEFT JOIN verses v ON v.sermon_id = s.id AND v.number = 1";

/** Active sermons, each with the number of its first verse as `verse_number`. */
export async function listSermons(
  table: string,
  locale: string,
  params: ListParams,
  order?: Order,
): Promise<Paginated<Sermon>> {
  expectTable(table, "sermons");
  const c = new Conditions();
  addSearch(c, params.search, "s.chapter", "s.title");
  c.add("s.is_active = ?", 1);
  const page = await paginate<unknown>(
    locale,
    false,
    `SELECT s.*, v.number as verse_number ${FROM}`,
    `SELECT COUNT(DISTINCT s.id) as total ${FROM}${c.where()}`,
    c.values,
    c.terms,
    params,
    checkedOrder(table, order, ["verse_number"]),
  );
  return checkedPage(sermonSchema, "sermon", page);
}

/**
 * The stored links: JSON text, or a structure already; anything but an array is no links. Text
 * that is not JSON stays as it is, for the verse's check to name and drop.
 */
function verseLinks(stored: unknown): unknown {
  // An empty text stands for no links rather than broken JSON.
  if (typeof stored === "string" && stored.trim() === "") return null;
  let value = stored;
  try {
    if (typeof stored === "string") value = JSON.parse(stored) as unknown;
  } catch {
    return stored;
  }
  return Array.isArray(value) ? value : null;
}

function verseRecord(row: Row): Record<string, unknown> {
  const verse: Record<string, unknown> = {
    id: row.id,
    sermon_id: row.sermon_id,
    number: row.number,
    title: row.title,
    content: row.content,
    info: row.info,
    link_at_content: row.link_at_content,
    url_content: row.url_content,
    concordance: row.concordance,
  };
  if (typeof row.concordance === "string" && row.concordance !== "") {
    verse.concordances = {
      id: row.id,
      num_pred: row.num_pred,
      num_verset: row.num_verset,
      concordance: parseConcordance(row.concordance),
    };
  }
  verse.verse_links = verseLinks(row.verse_links);
  return verse;
}

// What a verse can be shown without.
const verseExtras = ["verse_links", "concordances"];

export type SermonWithVerses = Sermon & { verses: Verse[] };

/**
 * One sermon (by number, in practice) with its verses in the order the database gives them. A
 * verse that cannot be shown is left out, one whose links or concordances are bad shows without
 * them; a bad sermon row fails the whole.
 */
export async function loadSermon(
  table: string,
  locale: string,
  condition: Condition | readonly Condition[],
  relations: readonly Relation[] = [{ table: "verses", type: "HasMany" }],
  onProgress?: ProgressCallback,
): Promise<SermonWithVerses> {
  expectTable(table, "sermons");
  const record = await loadModel<Row>(table, locale, false, condition, relations, onProgress);
  const verses = Array.isArray(record.verses) ? (record.verses as Row[]) : [];
  const sermon = validated(sermonSchema, "sermon", { ...record, verses: null });
  const checked = checkedRows(verseSchema, "verse", verses.map(verseRecord), verseExtras);
  return { ...sermon, verses: checked };
}
