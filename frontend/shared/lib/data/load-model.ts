// One record by a condition, with its related records attached.
import type { Row, SqlHandle } from "../bridge/sql";
import type { ProgressCallback } from "./download-progress";
import { openDatabase } from "./open-database";
import { singular } from "./singular";
import { checkedColumn, checkedTable } from "./table-columns";

export type RelationType = "BelongsTo" | "HasOne" | "HasMany";

export interface Relation {
  table: string;
  type: RelationType;
}

export interface Condition {
  column: string;
  value: unknown;
}

const SERMON_VERSES =
  "SELECT verses.*, concordances.num_verset, concordances.num_pred, concordances.concordance " +
  "FROM verses LEFT JOIN concordances ON verses.number = concordances.num_verset " +
  "AND concordances.num_pred = ? WHERE verses.sermon_id = ?";

/** No row matches: the record does not exist, as opposed to a database that cannot be read. */
export class ModelNotFoundError extends Error {}

function notFound(table: string, terms: string, values: unknown[]): Error {
  let i = 0;
  const shown = terms.replace(/\?/g, () => JSON.stringify(values[i++]));
  return new ModelNotFoundError(`Model not found for ${table} with ${shown}`);
}

async function relatedRows(
  db: SqlHandle,
  table: string,
  record: Row,
  relation: Relation,
): Promise<Row[]> {
  // A sermon's relations are always its verses with their concordances.
  if (table === "sermons") return db.select(SERMON_VERSES, [record.number, record.id]);
  const related = checkedTable(relation.table);
  const belongsTo = relation.type === "BelongsTo";
  const keyColumn = checkedColumn(related, belongsTo ? "id" : `${singular(table)}_id`);
  const keyValue = belongsTo ? record[`${singular(related)}_id`] : record.id;
  return db.select(`SELECT * FROM ${related} WHERE ${keyColumn} = ?`, [keyValue]);
}

/**
 * The newest record of `table` matching the condition, with each relation attached:
 * BelongsTo and HasOne as one row under the related table's singular, HasMany as the list under
 * its name. For `sings`, the list of matching rows without relations.
 */
export async function loadModel<T = Row>(
  table: string,
  locale: string,
  isCommon: boolean,
  condition: Condition | readonly Condition[],
  relations: readonly Relation[] = [],
  onProgress?: ProgressCallback,
): Promise<T> {
  const name = checkedTable(table);
  const list = Array.isArray(condition) ? condition : [condition as Condition];
  if (list.length === 0) throw new Error(`No condition to load ${table}`);
  const terms = list.map((c) => `${checkedColumn(name, c.column)} = ?`).join(" AND ");
  const values = list.map((c) => c.value);
  const db = await openDatabase(locale, isCommon, onProgress);
  const rows = await db.select(`SELECT * FROM ${name} WHERE ${terms} ORDER BY id DESC`, values);
  if (name === "sings") return rows as T;

  const record = rows[0];
  if (!record) throw notFound(name, terms, values);
  for (const relation of relations) {
    const found = await relatedRows(db, name, record, relation);
    if (relation.type === "HasMany") record[relation.table] = found;
    else if (found[0] !== undefined) record[singular(relation.table)] = found[0];
  }
  return record as T;
}
