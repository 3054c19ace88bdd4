// The common shape of the paged lists: every column of one table, a row count with the same
// conditions, then the paging contract.
import { paginate } from "../data/paginate";
import type { Order, Paginated, PagingParams } from "../data/pagination";
import type { Conditions } from "./list-params";

export function listTable<T>(
  table: string,
  locale: string,
  isCommon: boolean,
  conditions: Conditions,
  params: PagingParams,
  order?: Order,
  count = "COUNT(*)",
): Promise<Paginated<T>> {
  return paginate<T>(
    locale,
    isCommon,
    `SELECT * FROM ${table}`,
    `SELECT ${count} as total FROM ${table}${conditions.where()}`,
    conditions.values,
    conditions.terms,
    params,
    order,
  );
}
