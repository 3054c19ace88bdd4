// The SQL service: databases are named "sqlite:" + absolute path.
import { transport } from "./transport";

export type Row = Record<string, unknown>;

export interface SqlHandle {
  readonly path: string;
  select<T = Row>(query: string, values?: unknown[]): Promise<T[]>;
  execute(
    query: string,
    values?: unknown[],
  ): Promise<{ rowsAffected: number; lastInsertId: number }>;
  close(): Promise<boolean>;
}

/** A select's answer in the compact form: one list of column names, each row as an array. */
export interface RowArrays {
  columns: string[];
  rows: unknown[][];
}

/**
 * The rows as objects keyed by column name in column order, as the host's object form has them
 * (a repeated name keeps its first place and the last value, as there).
 */
function rowObjects<T = Row>({ columns, rows }: RowArrays): T[] {
  const out: T[] = new Array(rows.length);
  for (let r = 0; r < rows.length; r++) {
    const values = rows[r]!;
    const row: Row = {};
    for (let c = 0; c < columns.length; c++) row[columns[c]!] = values[c];
    out[r] = row as T;
  }
  return out;
}

export async function load(path: string): Promise<SqlHandle> {
  const db = (await transport().call("plugin:sql|load", { db: path })) as string;
  return {
    path: db,
    // Asked as arrays: for a list of rows about half the text to make, carry and parse.
    select: async <T>(query: string, values: unknown[] = []) =>
      rowObjects<T>(
        (await transport().call("plugin:sql|select", {
          db,
          query,
          values,
          form: "arrays",
        })) as RowArrays,
      ),
    execute: (query: string, values: unknown[] = []) =>
      transport().call("plugin:sql|execute", { db, query, values }) as Promise<{
        rowsAffected: number;
        lastInsertId: number;
      }>,
    close: () => transport().call("plugin:sql|close", { db }) as Promise<boolean>,
  };
}
