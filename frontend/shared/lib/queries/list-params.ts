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

export const likeTerm = (search: string) => `%${search}%`;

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

/** The search, when there is one, added with its term repeated for each placeholder. */
export function addSearch(c: Conditions, search: string | undefined, term: string): void {
  if (!isSet(search)) return;
  const placeholders = term.split("?").length - 1;
  c.add(term, ...Array.from({ length: placeholders }, () => likeTerm(search as string)));
}

export function addActive(c: Conditions, value: ListParams["is_active"], term: string): void {
  if (value !== undefined) c.add(term, activeFlag(value));
}
