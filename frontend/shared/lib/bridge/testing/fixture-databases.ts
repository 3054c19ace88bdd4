// Small content databases for tests, written with the real SQLite engine. The tables carry the
// columns the readers use; each test inserts only the rows that show its case.
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import Database from "better-sqlite3";
import type { NodeTransport } from "./node-transport";

export const LANGUAGE_SCHEMA = `
CREATE TABLE sermons (id INTEGER PRIMARY KEY, number INTEGER, chapter TEXT, title TEXT,
  sub_title TEXT, publication_date TEXT, audio TEXT, cover TEXT, similar_sermon TEXT,
  audio_name TEXT, video TEXT, time TEXT, cover_picture TEXT, cover_url TEXT, pdf TEXT,
  epub TEXT, legende TEXT, is_active INTEGER DEFAULT 1);
CREATE TABLE verses (id INTEGER PRIMARY KEY, sermon_id INTEGER, number INTEGER, title TEXT,
  content TEXT, verse_links TEXT, info TEXT, link_at_content TEXT, url_content TEXT);
CREATE TABLE concordances (id INTEGER PRIMARY KEY, num_pred INTEGER, num_verset INTEGER,
  concordance TEXT);
CREATE TABLE photos (id INTEGER PRIMARY KEY, title TEXT, description TEXT, url TEXT,
  is_active INTEGER DEFAULT 1);
CREATE TABLE videos (id INTEGER PRIMARY KEY, title TEXT, description TEXT, url TEXT,
  is_active INTEGER DEFAULT 1);
CREATE TABLE biographies (id INTEGER PRIMARY KEY, description TEXT);
CREATE TABLE image_sermons (id INTEGER PRIMARY KEY, name TEXT, file BLOB);
`;

export const COMMON_SCHEMA = `
CREATE TABLE sings (id INTEGER PRIMARY KEY, album_id INTEGER, "order" INTEGER, title TEXT,
  content TEXT, audio TEXT, is_active INTEGER DEFAULT 1);
CREATE TABLE albums (id INTEGER PRIMARY KEY, title TEXT, description TEXT, "order" INTEGER,
  is_active INTEGER DEFAULT 1);
CREATE TABLE countries (id INTEGER PRIMARY KEY, name TEXT, sigle TEXT, "order" INTEGER,
  is_active INTEGER DEFAULT 1);
CREATE TABLE cities (id INTEGER PRIMARY KEY, libelle TEXT, country_id INTEGER, "order" INTEGER,
  is_active INTEGER DEFAULT 1);
CREATE TABLE assemblies (id INTEGER PRIMARY KEY, name TEXT, address TEXT, city_id INTEGER,
  is_active INTEGER DEFAULT 1);
CREATE TABLE heads (id INTEGER PRIMARY KEY, assembly_id INTEGER, brother_id INTEGER);
CREATE TABLE brothers (id INTEGER PRIMARY KEY, full_name TEXT, phone TEXT);
CREATE TABLE langues (id INTEGER PRIMARY KEY, initial TEXT, libelle TEXT, web_translation TEXT,
  "order" INTEGER, is_active INTEGER DEFAULT 1);
CREATE TABLE langue_last_updateds (id INTEGER PRIMARY KEY, langue TEXT, updated_at TEXT);
CREATE TABLE image_sermons (id INTEGER PRIMARY KEY, name TEXT, file BLOB);
`;

/** Creates (or recreates) a database file from SQL text; `fill` may add rows with bindings. */
export function writeDatabase(file: string, sql: string, fill?: (db: Database.Database) => void) {
  mkdirSync(path.dirname(file), { recursive: true });
  rmSync(file, { force: true });
  const db = new Database(file);
  try {
    // Test files need no durability; one transaction avoids a sync per statement.
    db.pragma("synchronous = OFF");
    db.transaction(() => {
      db.exec(sql);
      fill?.(db);
    })();
  } finally {
    db.close();
  }
}

/** A language database where provisioning puts it: AppData/<lang>/vigil9q4x_<lang>.db. */
export function languageDatabase(
  t: NodeTransport,
  lang: string,
  rows = "",
  fill?: (db: Database.Database) => void,
): string {
  const file = path.join(t.directory("AppData"), lang, `vigil9q4x_${lang}.db`);
  writeDatabase(file, LANGUAGE_SCHEMA + rows, fill);
  return file;
}

export function commonDatabase(
  t: NodeTransport,
  rows = "",
  fill?: (db: Database.Database) => void,
): string {
  const file = path.join(t.directory("AppData"), "common", "common.db");
  writeDatabase(file, COMMON_SCHEMA + rows, fill);
  return file;
}

/** The bytes of a database built from SQL text, as a content service would serve them. */
export function databaseBytes(sql: string): Uint8Array {
  const dir = mkdtempSync(path.join(tmpdir(), "tolmar-db-"));
  try {
    const file = path.join(dir, "content.db");
    writeDatabase(file, sql);
    return new Uint8Array(readFileSync(file));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
