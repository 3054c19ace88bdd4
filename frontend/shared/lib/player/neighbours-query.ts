// The item before or after the current one: hymns by album order, sermons by number, passing over
// items without audio as a listener expects. Used by the player's previous and next.
import type { Row } from "../bridge/sql";
import { openDatabase } from "../data/open-database";

type Id = number | string;

const WITH_AUDIO = "coalesce(audio, '') <> '' AND ";
const PREVIOUS_HYMN =
  `SELECT * FROM sings WHERE ${WITH_AUDIO}album_id = ? AND "order" < ` +
  '(SELECT "order" FROM sings WHERE id = ? AND album_id = ?) ORDER BY "order" DESC LIMIT 1';
const NEXT_HYMN =
  `SELECT * FROM sings WHERE ${WITH_AUDIO}album_id = ? AND "order" > ` +
  '(SELECT "order" FROM sings WHERE id = ? AND album_id = ?) ORDER BY "order" ASC LIMIT 1';
const PREVIOUS_SERMON =
  `SELECT * FROM sermons WHERE ${WITH_AUDIO}number < (SELECT number FROM sermons WHERE id = ?) ` +
  "ORDER BY number DESC LIMIT 1";
const NEXT_SERMON =
  `SELECT * FROM sermons WHERE ${WITH_AUDIO}number > (SELECT number FROM sermons WHERE id = ?) ` +
  "ORDER BY number ASC LIMIT 1";

/** At most one row: the previous hymn of the album, or the previous sermon without an album. */
export async function previousItem(locale: string, id: Id, albumId?: Id | null): Promise<Row[]> {
  if (albumId) {
    const db = await openDatabase(locale, true);
    return db.select(PREVIOUS_HYMN, [albumId, id, albumId]);
  }
  const db = await openDatabase(locale);
  return db.select(PREVIOUS_SERMON, [id]);
}

const found = (rows: Row[], key: string) => rows[0]?.[key] != null;

/**
 * At most one row: the next hymn of the album, or the next sermon without an album; at the end,
 * the row of `wrapId` when one is given.
 */
export async function findNextSong(
  locale: string,
  id: Id,
  albumId?: Id | null,
  wrapId?: Id | null,
): Promise<Row[]> {
  try {
    if (albumId) {
      const db = await openDatabase(locale, true);
      const rows = await db.select(NEXT_HYMN, [albumId, id, albumId]);
      if (found(rows, "album_id") || wrapId == null) return rows;
      return db.select("SELECT * FROM sings WHERE id = ? AND album_id = ? LIMIT 1;", [
        wrapId,
        albumId,
      ]);
    }
    console.log("sermon result start", id);
    const db = await openDatabase(locale);
    const rows = await db.select(NEXT_SERMON, [id]);
    if (found(rows, "chapter") || wrapId == null) return rows;
    return db.select("SELECT * FROM sermons WHERE id = ? LIMIT 1;", [wrapId]);
  } catch (error) {
    console.error("🔥 ERREUR dans findNextSong :", error);
    throw error;
  }
}
