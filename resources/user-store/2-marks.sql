-- Highlights, notes and bookmarks, anchored by numbers, range and quoted text.
CREATE TABLE marks (
  id TEXT PRIMARY KEY,
  kind TEXT NOT NULL,
  lang TEXT NOT NULL,
  sermon INTEGER NOT NULL,
  verse INTEGER NOT NULL,
  range_start INTEGER NOT NULL,
  range_end INTEGER NOT NULL,
  quote TEXT NOT NULL,
  context_before TEXT NOT NULL,
  context_after TEXT NOT NULL,
  color INTEGER,
  note TEXT,
  placed INTEGER NOT NULL,
  created INTEGER NOT NULL,
  updated INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX marks_newest ON marks (updated);
CREATE INDEX marks_by_place ON marks (lang, sermon, verse);
