// The paging contract shared by every list: page arithmetic, links, and the page query's text.

export interface PagingParams {
  /** Rows a page; absent, zero or empty means 10. */
  per_page?: number | string | null;
  /** Absent means 1. */
  current_page?: number | string | null;
}

export type SortDirection = "ASC" | "DESC";

export interface Order {
  column: string;
  direction: SortDirection | Lowercase<SortDirection>;
}

export interface PaginationMeta {
  total: number;
  perPage: number;
  currentPage: number;
  totalPages: number;
}

export interface PaginationLinks {
  first: number | null;
  last: number | null;
  prev: number | null;
  next: number | null;
}

export interface Paginated<T> {
  data: T[];
  pagination: { meta: PaginationMeta; links: PaginationLinks };
}

const DEFAULT_PER_PAGE = 10;

function wholeNumber(value: unknown): number {
  if (typeof value === "number") return Math.trunc(value);
  if (typeof value === "string") return Number.parseInt(value, 10);
  return NaN;
}

/** Rows a page and page number; values below 1 (which would page backwards) fall back. */
export function pagingOf(params: PagingParams): { perPage: number; currentPage: number } {
  const perPage = wholeNumber(params.per_page);
  const currentPage = wholeNumber(params.current_page);
  return {
    perPage: Number.isFinite(perPage) && perPage >= 1 ? perPage : DEFAULT_PER_PAGE,
    currentPage: Number.isFinite(currentPage) && currentPage >= 1 ? currentPage : 1,
  };
}

export function paginationOf(
  total: number,
  perPage: number,
  currentPage: number,
): Paginated<never>["pagination"] {
  const totalPages = Math.ceil(total / perPage);
  return {
    meta: { total, perPage, currentPage, totalPages },
    links: {
      first: currentPage > 1 ? 1 : null,
      last: totalPages > 1 ? totalPages : null,
      prev: currentPage > 1 ? currentPage - 1 : null,
      next: currentPage < totalPages ? currentPage + 1 : null,
    },
  };
}

const IDENTIFIER = /^[A-Za-z_][A-Za-z0-9_]*$/;

/** The direction in upper case, or an error: it is placed into SQL text. */
export function checkedDirection(direction: string): SortDirection {
  const upper = direction.toUpperCase();
  if (upper !== "ASC" && upper !== "DESC") throw new Error(`Invalid sort direction: ${direction}`);
  return upper;
}

/** A plain column name, or an error: it is placed into SQL text. */
function checkedIdentifier(name: string): string {
  if (!IDENTIFIER.test(name)) throw new Error(`Invalid column name: ${name}`);
  return name;
}

/** The base query with its conditions, order and page placeholders. */
export function pageQuery(baseQuery: string, conditions: readonly string[], order?: Order): string {
  let sql = baseQuery;
  if (conditions.length > 0) sql += ` WHERE ${conditions.join(" AND ")}`;
  if (order) {
    sql += `  ORDER BY "${checkedIdentifier(order.column)}" ${checkedDirection(order.direction)} LIMIT ? OFFSET ?`;
  } else {
    sql += ' ORDER BY "id" DESC LIMIT ? OFFSET ?';
  }
  return sql;
}
