// List parameters and the conditions they turn into. Values always travel as bound parameters.
import type { PagingParams } from "../data/pagination";

export interface ListParams extends PagingParams {
  search?: string;
  page?: number | string | null;
  album_id?: number | string | null;
  city_id?: number | string | null;
  country_id?: number | string | null;
  is_active?: boolean | number | string | null;
  web_translation?: boolean | string | null;
}

/** Absent, empty, zero or false: no condition. */
export function isSet(value: unknown): boolean {
  return Boolean(value);
}

/** Any defined `is_active` filters: 1 for a true value, 0 for anything else. */
function activeFlag(value: ListParams["is_active"]): number {
  return value === true || value === 1 || value === "1" || value === "true" ? 1 : 0;
}

export class Conditions {
  readonly terms: string[] = [];
  readonly values: unknown[] = [];

  add(term: string, ...values: unknown[]): this {
    this.terms.push(term);
    this.values.push(...values);
    return this;
  }

  where(): string {
    return this.terms.length > 0 ? ` WHERE ${this.terms.join(" AND ")}` : "";
  }
}

/**
 * The search, when there is one: a row matches when one of `columns` contains it, both folded by
 * the host (case in every script, accents and marks) as the verse search folds them. The text is
 * bound once per column; "%" and "_" in it keep their LIKE meaning.
 */
export function addSearch(c: Conditions, search: string | undefined, ...columns: string[]): void {
  if (!isSet(search)) return;
  const tests = columns.map((col) => `search_fold(${col}) LIKE '%' || search_fold(?) || '%'`);
  const term = tests.length === 1 ? tests[0]! : `(${tests.join(" OR ")})`;
  c.add(term, ...columns.map(() => search));
}

export function addActive(c: Conditions, value: ListParams["is_active"], term: string): void {
  if (value !== undefined) c.add(term, activeFlag(value));
}
