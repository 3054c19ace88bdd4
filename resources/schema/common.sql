-- Tables of the common content database, shared by every language.
-- "order" is an SQL keyword and is always quoted.

CREATE TABLE albums (
  id INTEGER PRIMARY KEY,
  title TEXT,
  description TEXT,
  "order" INTEGER NOT NULL DEFAULT 0,
  is_active INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE sings (
  id INTEGER PRIMARY KEY,
  album_id INTEGER,
  "order" INTEGER NOT NULL DEFAULT 0,
  title TEXT,
  content TEXT,
  audio TEXT,
  is_active INTEGER NOT NULL DEFAULT 1
);
-- An album's hymns in order, and previous/next within the album.
CREATE INDEX idx_sings_album_id ON sings (album_id, "order");

CREATE TABLE countries (
  id INTEGER PRIMARY KEY,
  name TEXT,
  sigle TEXT,
  "order" INTEGER NOT NULL DEFAULT 0,
  is_active INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE cities (
  id INTEGER PRIMARY KEY,
  libelle TEXT,
  country_id INTEGER,
  "order" INTEGER NOT NULL DEFAULT 0,
  is_active INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX idx_cities_country_id ON cities (country_id);

CREATE TABLE assemblies (
  id INTEGER PRIMARY KEY,
  name TEXT,
  address TEXT,
  city_id INTEGER,
  is_active INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX idx_assemblies_city_id ON assemblies (city_id);

CREATE TABLE brothers (
  id INTEGER PRIMARY KEY,
  full_name TEXT,
  phone TEXT
);

CREATE TABLE heads (
  id INTEGER PRIMARY KEY,
  assembly_id INTEGER NOT NULL,
  brother_id INTEGER
);
CREATE INDEX idx_heads_assembly_id ON heads (assembly_id);

CREATE TABLE langues (
  id INTEGER PRIMARY KEY,
  initial TEXT NOT NULL,
  libelle TEXT,
  -- NULL keeps the language out of the language menu.
  web_translation TEXT,
  "order" INTEGER NOT NULL DEFAULT 0,
  is_active INTEGER NOT NULL DEFAULT 1
);

-- When each database copy was produced: "common" or a content locale code.
CREATE TABLE langue_last_updateds (
  id INTEGER PRIMARY KEY,
  langue TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE INDEX idx_langue_last_updateds_langue ON langue_last_updateds (langue);

CREATE TABLE image_sermons (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  file BLOB
);
CREATE INDEX idx_image_sermons_name ON image_sermons (name);
