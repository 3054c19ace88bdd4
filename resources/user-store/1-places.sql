-- Settings, reading and listening places, the back/forward history and notices about the store.
CREATE TABLE settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
) WITHOUT ROWID;

-- seq orders the places by when they were written, even within one millisecond.
CREATE TABLE reading (
  lang TEXT NOT NULL,
  sermon INTEGER NOT NULL,
  verse INTEGER NOT NULL,
  read INTEGER NOT NULL DEFAULT 0,
  updated INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  PRIMARY KEY (lang, sermon)
) WITHOUT ROWID;
CREATE INDEX reading_latest ON reading (lang, seq);

CREATE TABLE listening (
  track TEXT PRIMARY KEY,
  position REAL NOT NULL,
  duration REAL NOT NULL,
  heard INTEGER NOT NULL DEFAULT 0,
  updated INTEGER NOT NULL
) WITHOUT ROWID;

CREATE TABLE history (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  steps TEXT NOT NULL,
  current INTEGER NOT NULL
);

CREATE TABLE notices (
  file TEXT PRIMARY KEY,
  kind TEXT NOT NULL,
  recorded INTEGER NOT NULL
) WITHOUT ROWID;
