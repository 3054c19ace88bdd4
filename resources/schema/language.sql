-- Tables of a language content database (one per content locale).
-- The reader only reads these files; whole files are replaced on update.
-- Text columns stay nullable so that test fixtures can build the faulty rows
-- the reader must cope with; sample content keeps required columns filled.

CREATE TABLE sermons (
  id INTEGER PRIMARY KEY,
  number INTEGER NOT NULL,
  chapter TEXT,
  title TEXT,
  sub_title TEXT,
  publication_date TEXT,
  audio TEXT,
  audio_name TEXT,
  video TEXT,
  time TEXT,
  cover TEXT,
  cover_picture TEXT,
  cover_url TEXT,
  similar_sermon TEXT,
  pdf TEXT,
  epub TEXT,
  legende TEXT,
  is_active INTEGER NOT NULL DEFAULT 1
);
-- Lookup by number, previous and next.
CREATE INDEX idx_sermons_number ON sermons (number);

CREATE TABLE verses (
  id INTEGER PRIMARY KEY,
  sermon_id INTEGER NOT NULL,
  number INTEGER NOT NULL,
  title TEXT,
  content TEXT,
  verse_links TEXT,
  info TEXT,
  link_at_content TEXT,
  url_content TEXT
);
-- A sermon's verses in number order, and its verse 1 for the sermon list.
CREATE INDEX idx_verses_sermon_id ON verses (sermon_id, number);

-- Cross-references of one verse: num_pred is the sermon's number (not its id),
-- num_verset the verse's number. Several rows for one verse are possible.
CREATE TABLE concordances (
  id INTEGER PRIMARY KEY,
  num_pred INTEGER NOT NULL,
  num_verset INTEGER NOT NULL,
  concordance TEXT
);
CREATE INDEX idx_concordances_verse ON concordances (num_pred, num_verset);

CREATE TABLE photos (
  id INTEGER PRIMARY KEY,
  title TEXT,
  description TEXT,
  url TEXT,
  event_id INTEGER,
  is_active INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE videos (
  id INTEGER PRIMARY KEY,
  title TEXT,
  description TEXT,
  url TEXT,
  event_id INTEGER,
  is_active INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE biographies (
  id INTEGER PRIMARY KEY,
  title TEXT,
  description TEXT,
  is_active INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE image_sermons (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  file BLOB
);
CREATE INDEX idx_image_sermons_name ON image_sermons (name);

-- When this copy was produced; the common database holds the same row for
-- this language, which is the one the reader compares.
CREATE TABLE langue_last_updateds (
  id INTEGER PRIMARY KEY,
  langue TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
