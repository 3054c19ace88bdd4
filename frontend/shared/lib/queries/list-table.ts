// The common shape of the paged lists: every column of one table, a row count with the same
// conditions, then the paging contract; rows that do not fit `schema` are left out one by one.
import type { z } from "zod";
import { paginate } from "../data/paginate";
import type { Order, Paginated, PagingParams } from "../data/pagination";
import { checkedPage } from "./checked-rows";
import type { Conditions } from "./list-params";

export interface RowShape<T> {
  schema: z.ZodType<T>;
  /** What one row is, for the console: "hymn", "city". */
  what: string;
}

export async function listTable<T>(
  shape: RowShape<T>,
  table: string,
  locale: string,
  isCommon: boolean,
  conditions: Conditions,
  params: PagingParams,
  order?: Order,
  count = "COUNT(*)",
): Promise<Paginated<T>> {
  const page = await paginate<unknown>(
    locale,
    isCommon,
    `SELECT * FROM ${table}`,
    `SELECT ${count} as total FROM ${table}${conditions.where()}`,
    conditions.values,
    conditions.terms,
    params,
    order,
  );
  return checkedPage(shape.schema, shape.what, page);
}
