// The rule every list of content follows: a bad value costs at most its own row, or its own field
// where the row can be shown without it. The console names each fault once, not on every render.
import type { z } from "zod";
import type { Paginated } from "../data/pagination";

const reported = new Set<string>();

function report(message: string): void {
  if (reported.has(message)) return;
  reported.add(message);
  console.warn(message);
}

function issuesText(issues: readonly z.core.$ZodIssue[]): string {
  return issues.map((i) => `${i.path.join(".") || "(row)"}: ${i.message}`).join("; ");
}

function rowName(what: string, row: unknown): string {
  const id = typeof row === "object" && row !== null ? (row as { id?: unknown }).id : undefined;
  return `${what} ${id === undefined ? "without id" : JSON.stringify(id)}`;
}

/**
 * The rows that fit `schema`, in their order. A row whose faults lie only in `droppable` fields
 * stays with those fields set to null; any other bad row is left out.
 */
export function checkedRows<T>(
  schema: z.ZodType<T>,
  what: string,
  rows: readonly unknown[],
  droppable: readonly string[] = [],
): T[] {
  const kept: T[] = [];
  for (const row of rows) {
    const first = schema.safeParse(row);
    if (first.success) {
      kept.push(first.data);
      continue;
    }
    const fields = new Set(first.error.issues.map((i) => String(i.path[0])));
    const fault = issuesText(first.error.issues);
    if (droppable.length > 0 && [...fields].every((f) => droppable.includes(f))) {
      const without = {
        ...(row as object),
        ...Object.fromEntries([...fields].map((f) => [f, null])),
      };
      const second = schema.safeParse(without);
      if (second.success) {
        report(`${rowName(what, row)} shown without ${[...fields].join(", ")}: ${fault}`);
        kept.push(second.data);
        continue;
      }
    }
    report(`${rowName(what, row)} left out: ${fault}`);
  }
  return kept;
}

/** A page of a list with its bad rows left out. */
export function checkedPage<T>(
  schema: z.ZodType<T>,
  what: string,
  page: Paginated<unknown>,
): Paginated<T> {
  return { data: checkedRows(schema, what, page.data), pagination: page.pagination };
}
