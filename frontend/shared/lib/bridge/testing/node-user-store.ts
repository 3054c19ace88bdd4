// The user store of the test double ("plugin:user|<op>"): the host's operations and rules over a
// real SQLite file at <AppData>/user/user-store.sqlite, because the host cannot run inside Vitest.
// Every change is one immediate transaction, as on the host.
import type Database from "better-sqlite3";
import type { JsonValue } from "../transport";
import {
  ArgChecks,
  SETTING_BYTES,
  STEP_BYTES,
  TRACK_CHARS,
  TRACKS_PER_CALL,
} from "./user-store-checks";
import { openUserStore } from "./user-store-file";
import { deleteMark, importMarks, listMarks, putMark } from "./user-store-marks";

export const HISTORY_STEPS = 200;

type Op = (db: Database.Database, a: ArgChecks) => unknown;

const track = (a: ArgChecks) => a.name("track", TRACK_CHARS);

const ops: Record<string, Op> = {
  status: (db) => {
    const row = db.prepare("SELECT file, kind FROM notices ORDER BY recorded DESC").get() as
      { file: string; kind: string } | undefined;
    if (row) db.prepare("DELETE FROM notices").run();
    return { notice: row ? { kind: row.kind, file: row.file } : null };
  },
  setting_get: (db, a) => {
    const row = db.prepare("SELECT value FROM settings WHERE key = ?").get(a.key()) as
      { value: string } | undefined;
    return row ? (JSON.parse(row.value) as JsonValue) : null;
  },
  setting_set: (db, a) => {
    const key = a.key();
    const value = a.json("value", SETTING_BYTES);
    if (value === null) db.prepare("DELETE FROM settings WHERE key = ?").run(key);
    else
      db.prepare(
        "INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
      ).run(key, JSON.stringify(value));
    return null;
  },
  reading_set: (db, a) => {
    const [lang, sermon, verse] = [a.name("lang"), a.integer("sermon"), a.integer("verse")];
    const read = a.flag("finished") ? 1 : 0;
    db.prepare(
      `INSERT INTO reading (lang, sermon, verse, read, updated, seq)
       VALUES (?, ?, ?, ?, ?, (SELECT coalesce(max(seq), 0) + 1 FROM reading))
       ON CONFLICT (lang, sermon) DO UPDATE SET verse = excluded.verse,
         read = max(read, excluded.read), updated = excluded.updated, seq = excluded.seq`,
    ).run(lang, sermon, verse, read, Date.now());
    return null;
  },
  reading_get: (db, a) => {
    const row = db
      .prepare("SELECT verse, read, updated FROM reading WHERE lang = ? AND sermon = ?")
      .get(a.name("lang"), a.integer("sermon")) as
      { verse: number; read: number; updated: number } | undefined;
    return row ? { verse: row.verse, read: row.read === 1, updated: row.updated } : null;
  },
  reading_last: (db, a) =>
    db
      .prepare(
        "SELECT sermon, verse, updated FROM reading WHERE lang = ? ORDER BY seq DESC LIMIT 1",
      )
      .get(a.name("lang")) ?? null,
  reading_marks: (db, a) =>
    (
      db
        .prepare("SELECT sermon, read FROM reading WHERE lang = ? ORDER BY sermon")
        .all(a.name("lang")) as { sermon: number; read: number }[]
    ).map((r) => ({ sermon: r.sermon, read: r.read === 1 })),
  reading_unread: (db, a) => {
    const [lang, sermon] = [a.name("lang"), a.integer("sermon")];
    const prefix = `${lang}/sermon/${sermon}/`;
    db.prepare("UPDATE reading SET read = 0 WHERE lang = ? AND sermon = ?").run(lang, sermon);
    db.prepare(
      "UPDATE listening SET heard = 0 WHERE substr(track, 1, length(@prefix)) = @prefix",
    ).run({ prefix });
    return null;
  },
  listening_set: (db, a) => {
    const [key, position, duration] = [track(a), a.amount("position"), a.amount("duration")];
    db.prepare(
      `INSERT INTO listening (track, position, duration, heard, updated) VALUES (?, ?, ?, ?, ?)
       ON CONFLICT (track) DO UPDATE SET position = excluded.position,
         duration = excluded.duration, heard = max(heard, excluded.heard), updated = excluded.updated`,
    ).run(key, position, duration, a.flag("finished") ? 1 : 0, Date.now());
    return null;
  },
  listening_get: (db, a) => {
    const row = db
      .prepare("SELECT position, duration, heard, updated FROM listening WHERE track = ?")
      .get(track(a)) as
      { position: number; duration: number; heard: number; updated: number } | undefined;
    return row ? { ...row, heard: row.heard === 1 } : null;
  },
  listening_many: (db, a) => {
    const tracks = a.list("tracks", TRACKS_PER_CALL).map((t, i): string => {
      if (typeof t === "string" && t !== "" && [...t].length <= TRACK_CHARS) return t;
      return a.wrong(`tracks[${i}]`, `a string of 1 to ${TRACK_CHARS} characters`);
    });
    const get = db.prepare("SELECT position, duration, heard FROM listening WHERE track = ?");
    const out: Record<string, unknown> = {};
    for (const t of tracks) {
      const row = get.get(t) as { position: number; duration: number; heard: number } | undefined;
      if (row) out[t] = { ...row, heard: row.heard === 1 };
    }
    return out;
  },
  listening_unheard: (db, a) => {
    db.prepare("UPDATE listening SET heard = 0 WHERE track = ?").run(track(a));
    return null;
  },
  history_get: (db) => {
    const row = db.prepare("SELECT steps, current FROM history WHERE id = 1").get() as
      { steps: string; current: number } | undefined;
    return row
      ? { steps: JSON.parse(row.steps) as unknown, index: row.current }
      : { steps: [], index: -1 };
  },
  history_set: (db, a) => {
    const steps = a.list("steps", Number.MAX_SAFE_INTEGER);
    steps.forEach((step, i) => {
      a.nested(`steps[${i}]`, step);
      if (Buffer.byteLength(JSON.stringify(step)) > STEP_BYTES)
        a.wrong(`steps[${i}]`, `at most ${STEP_BYTES} bytes as JSON`);
    });
    const index = a.integer("index", -1);
    if (index >= steps.length) a.fail("index", "-1 or the place of one of the steps");
    const dropped = Math.max(0, steps.length - HISTORY_STEPS);
    const kept = steps.slice(dropped);
    const current = index < 0 ? -1 : Math.max(0, index - dropped);
    db.prepare(
      "INSERT INTO history (id, steps, current) VALUES (1, ?, ?) ON CONFLICT (id) DO UPDATE SET steps = excluded.steps, current = excluded.current",
    ).run(JSON.stringify(kept), current);
    return null;
  },
  marks_list: (db, a) => listMarks(db, a.has("lang") ? a.name("lang") : null),
  mark_put: (db, a) => putMark(db, a),
  mark_delete: (db, a) => deleteMark(db, a.name("id")),
  marks_import: (db, a) => importMarks(db, a),
};

export class NodeUserStore {
  private opened: Database.Database | undefined;

  constructor(private readonly dir: string) {}

  call(op: string, args: Record<string, unknown>): unknown {
    const run = Object.hasOwn(ops, op) ? ops[op] : undefined;
    if (!run) throw new Error(`plugin:user|${op} not allowed by the permission set`);
    const db = this.db();
    return db.transaction(() => run(db, new ArgChecks(`plugin:user|${op}`, args))).immediate();
  }

  /** Opens the store now, as the host does at start; later calls reuse it. */
  db(): Database.Database {
    this.opened ??= openUserStore(this.dir).db;
    return this.opened;
  }

  /** Closes the file; the next call opens it again, as a new run of the program would. */
  close(): void {
    this.opened?.close();
    this.opened = undefined;
  }
}
