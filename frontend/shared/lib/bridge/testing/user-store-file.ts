// Opening the user store file in the test double as the host does: WAL, numbered migrations from
// resources/user-store/, and a file that is no sound database moved aside under a dated name
// (with its -wal and -shm) before a new one is started, with a notice for the page.
import { existsSync, mkdirSync, readdirSync, readFileSync, renameSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import Database from "better-sqlite3";

export const STORE_FILE = "user-store.sqlite";

const MIGRATIONS = path.resolve(
  path.dirname(fileURLToPath(import.meta.url)),
  "../../../../../resources/user-store",
);

/** The numbered steps, in order: "2-marks.sql" is the step to version 2. */
export function migrationSteps(): { version: number; sql: string }[] {
  return readdirSync(MIGRATIONS)
    .filter((name) => /^\d+-.*\.sql$/.test(name))
    .map((name) => ({
      version: Number.parseInt(name, 10),
      sql: readFileSync(path.join(MIGRATIONS, name), "utf8"),
    }))
    .sort((a, b) => a.version - b.version);
}

const two = (n: number) => String(n).padStart(2, "0");

/** user-store.corrupt-YYYYMMDD-HHMMSS.sqlite, local time; a number added if that is taken. */
function asideName(dir: string, now: Date): string {
  const stamp =
    `${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
    `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}`;
  for (let n = 1; ; n++) {
    const name = `user-store.corrupt-${stamp}${n === 1 ? "" : `-${n}`}.sqlite`;
    if (!existsSync(path.join(dir, name))) return name;
  }
}

function migrate(db: Database.Database, steps = migrationSteps()): void {
  for (const step of steps) {
    // Checked again inside the write lock: another copy may have just taken the same step.
    db.transaction(() => {
      if ((db.pragma("user_version", { simple: true }) as number) >= step.version) return;
      db.exec(step.sql);
      db.pragma(`user_version = ${step.version}`);
    }).immediate();
  }
}

function unsound(error: unknown): boolean {
  const code = (error as { code?: unknown }).code;
  return code === "SQLITE_NOTADB" || code === "SQLITE_CORRUPT";
}

/**
 * Whether the file at `file` is a sound database. Checked read-only: a writer's close would fold
 * or delete the -wal of a broken file, and that may hold the last changes.
 */
function sound(file: string): boolean {
  if (!existsSync(file)) return true;
  const db = new Database(file, { readonly: true, fileMustExist: true });
  try {
    db.pragma("busy_timeout = 5000");
    return db.pragma("quick_check", { simple: true }) === "ok";
  } catch (error) {
    // A busy or unreadable file is left alone: only a broken one is moved.
    if (unsound(error)) return false;
    throw error;
  } finally {
    db.close();
  }
}

function openWritable(file: string): Database.Database {
  const db = new Database(file);
  try {
    db.pragma("busy_timeout = 5000");
    db.pragma("journal_mode = WAL");
    db.pragma("synchronous = NORMAL");
    migrate(db);
    return db;
  } catch (error) {
    db.close();
    throw error;
  }
}

export interface OpenedStore {
  db: Database.Database;
  /** The name the unreadable store was moved aside under, when it was. */
  movedAside: string | null;
}

export function openUserStore(dir: string, now = new Date()): OpenedStore {
  mkdirSync(dir, { recursive: true });
  const file = path.join(dir, STORE_FILE);
  if (sound(file)) return { db: openWritable(file), movedAside: null };
  const aside = asideName(dir, now);
  for (const suffix of ["", "-wal", "-shm"]) {
    if (existsSync(file + suffix)) renameSync(file + suffix, path.join(dir, aside) + suffix);
  }
  const db = openWritable(file);
  db.prepare("INSERT INTO notices (file, kind, recorded) VALUES (?, 'moved_aside', ?)").run(
    aside,
    now.getTime(),
  );
  return { db, movedAside: aside };
}
