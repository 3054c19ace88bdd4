// The SQL service of the test double: real SQLite files through better-sqlite3, with the host's
// rules: a handle is "sqlite:" + absolute path, an absent file is an error (never created), and a
// connection whose file was replaced since it was opened is reopened before the next statement.
// Every connection has the host's search functions (node-sql-functions.ts).
import { statSync } from "node:fs";
import Database from "better-sqlite3";
import { registerSqlFunctions } from "./node-sql-functions";

const PREFIX = "sqlite:";

interface Connection {
  db: Database.Database;
  identity: string;
}

/** Inode, size and modification time: what changes when a whole file is replaced. */
function fileIdentity(path: string): string | undefined {
  try {
    const st = statSync(path);
    return `${st.ino}:${st.size}:${st.mtimeMs}`;
  } catch {
    return undefined;
  }
}

function pathOf(handle: unknown): string {
  if (typeof handle !== "string" || !handle.startsWith(PREFIX)) {
    throw new Error(`invalid database handle: ${String(handle)}`);
  }
  return handle.slice(PREFIX.length);
}

/** JSON has no booleans in SQL and no byte arrays: bind what the host would bind. */
function bindable(value: unknown): unknown {
  if (typeof value === "boolean") return value ? 1 : 0;
  if (value === undefined) return null;
  if (Array.isArray(value) || (typeof value === "object" && value !== null)) {
    return JSON.stringify(value);
  }
  return value;
}

/** Rows as the host sends them: BLOBs as arrays of byte values. */
function plainRow(row: Record<string, unknown>): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(row)) {
    out[key] = Buffer.isBuffer(value) ? Array.from(value) : value;
  }
  return out;
}

export class NodeSql {
  private readonly connections = new Map<string, Connection>();

  load(handle: unknown): string {
    this.connection(pathOf(handle));
    return handle as string;
  }

  select(
    handle: unknown,
    query: string,
    values: unknown[],
    form: "objects" | "arrays" = "objects",
  ): Record<string, unknown>[] | { columns: string[]; rows: unknown[][] } {
    const stmt = this.connection(pathOf(handle)).db.prepare(query);
    const bound = values.map(bindable);
    if (!stmt.reader) {
      stmt.run(...bound);
      return form === "arrays" ? { columns: [], rows: [] } : [];
    }
    if (form === "objects") return (stmt.all(...bound) as Record<string, unknown>[]).map(plainRow);
    const rows = (stmt.raw(true).all(...bound) as unknown[][]).map((row) =>
      row.map((value) => (Buffer.isBuffer(value) ? Array.from(value) : value)),
    );
    return { columns: stmt.columns().map((c) => c.name), rows };
  }

  execute(
    handle: unknown,
    query: string,
    values: unknown[],
  ): { rowsAffected: number; lastInsertId: number } {
    const result = this.connection(pathOf(handle))
      .db.prepare(query)
      .run(...values.map(bindable));
    return { rowsAffected: result.changes, lastInsertId: Number(result.lastInsertRowid) };
  }

  close(handle: unknown): boolean {
    const path = pathOf(handle);
    const conn = this.connections.get(path);
    if (!conn) return false;
    conn.db.close();
    this.connections.delete(path);
    return true;
  }

  closeAll(): void {
    for (const conn of this.connections.values()) conn.db.close();
    this.connections.clear();
  }

  private connection(path: string): Connection {
    const identity = fileIdentity(path);
    if (identity === undefined) {
      this.close(PREFIX + path);
      throw new Error(`unable to open database file: ${path}`);
    }
    const existing = this.connections.get(path);
    if (existing && existing.identity === identity) return existing;
    if (existing) existing.db.close();
    const conn = { db: new Database(path, { fileMustExist: true }), identity };
    registerSqlFunctions(conn.db);
    this.connections.set(path, conn);
    return conn;
  }
}
