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

export async function load(path: string): Promise<SqlHandle> {
  const db = (await transport().call("plugin:sql|load", { db: path })) as string;
  return {
    path: db,
    select: <T>(query: string, values: unknown[] = []) =>
      transport().call("plugin:sql|select", { db, query, values }) as Promise<T[]>,
    execute: (query: string, values: unknown[] = []) =>
      transport().call("plugin:sql|execute", { db, query, values }) as Promise<{
        rowsAffected: number;
        lastInsertId: number;
      }>,
    close: () => transport().call("plugin:sql|close", { db }) as Promise<boolean>,
  };
}
