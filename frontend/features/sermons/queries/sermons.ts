// Sermons: the validated list and one sermon with its verses, concordances and links.
import type { Row } from "../../../shared/lib/bridge/sql";
import { type Condition, loadModel, type Relation } from "../../../shared/lib/data/load-model";
import type { ProgressCallback } from "../../../shared/lib/data/download-progress";
import { paginate } from "../../../shared/lib/data/paginate";
import type { Order, Paginated } from "../../../shared/lib/data/pagination";
import { checkedOrder, expectTable } from "../../../shared/lib/queries/checked-order";
import { parseConcordance } from "./concordance";
import { addSearch, Conditions, type ListParams } from "../../../shared/lib/queries/list-params";
import {
  paginationSchema,
  type Sermon,
  sermonSchema,
  validated,
  type Verse,
} from "./sermon-schema";
import { z } from "zod";

const FROM = "FROM sermons s LEFT JOIN verses v ON v.sermon_id = s.id AND v.number = 1";

const sermonPageSchema = z.object({ data: z.array(sermonSchema), pagination: paginationSchema });

/** Active sermons, each with the number of its first verse as `verse_number`. */
export async function listSermons(
  table: string,
  locale: string,
  params: ListParams,
  order?: Order,
): Promise<Paginated<Sermon>> {
  expectTable(table, "sermons");
  const c = new Conditions();
  addSearch(c, params.search, "(s.chapter LIKE ? OR s.title LIKE ?)");
  c.add("s.is_active = ?", 1);
  const page = await paginate(
    locale,
    false,
    `SELECT s.*, v.number as verse_number ${FROM}`,
    `SELECT COUNT(DISTINCT s.id) as total ${FROM}${c.where()}`,
    c.values,
    c.terms,
    params,
    checkedOrder(table, order, ["verse_number"]),
  );
  return validated(sermonPageSchema, "sermon list", page);
}

/** The stored links: JSON text, or a structure already; anything but an array is no links. */
function verseLinks(stored: unknown): unknown {
  // An empty text stands for no links rather than broken JSON.
  if (typeof stored === "string" && stored.trim() === "") return null;
  const value = typeof stored === "string" ? (JSON.parse(stored) as unknown) : stored;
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
  try {
    verse.verse_links = verseLinks(row.verse_links);
  } catch (error) {
    throw new Error(`Invalid verse_links of verse ${String(row.id)}: ${String(error)}`);
  }
  return verse;
}

export type SermonWithVerses = Sermon & { verses: Verse[] };

/** One sermon (by number, in practice) with its verses in the order the database gives them. */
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
  const sermon = validated(sermonSchema, "sermon", { ...record, verses: verses.map(verseRecord) });
  return { ...sermon, verses: sermon.verses ?? [] };
}
