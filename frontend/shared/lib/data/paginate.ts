// One page of a list: a count query and a page query on the same handle.
import type { Row } from "../bridge/sql";
import { openDatabase } from "./open-database";
import {
  type Order,
  type Paginated,
  type PagingParams,
  pageQuery,
  paginationOf,
  pagingOf,
} from "./pagination";

export async function paginate<T = Row>(
  locale: string,
  isCommon: boolean,
  baseQuery: string,
  countQuery: string,
  values: readonly unknown[],
  conditions: readonly string[],
  params: PagingParams,
  order?: Order,
): Promise<Paginated<T>> {
  // Built first so a refused order never reaches the database.
  const sql = pageQuery(baseQuery, conditions, order);
  const db = await openDatabase(locale, isCommon);
  const [count] = await db.select<{ total: unknown }>(countQuery, [...values]);
  const total = Number(count?.total);
  if (!count || !Number.isFinite(total)) throw new Error("The count query gave no total");
  const { perPage, currentPage } = pagingOf(params);
  const offset = (currentPage - 1) * perPage;
  let data: T[];
  try {
    data = await db.select<T>(sql, [...values, perPage, offset]);
  } catch (error) {
    console.error("Error executing query:", error);
    throw error;
  }
  return { data, pagination: paginationOf(total, perPage, currentPage) };
}
