// A sermon's number from its id, in the content database of `locale`: the player knows a track by
// the sermon's id, the user store by its number. Only an installed database is asked: a track's
// key is no reason to download a whole language.
import { databaseExists, openDatabase } from "../data/open-database";

export async function sermonNumber(
  locale: string,
  id: number | string,
): Promise<number | undefined> {
  if (!(await databaseExists(locale))) return undefined;
  const db = await openDatabase(locale);
  const rows = await db.select("SELECT number FROM sermons WHERE id = ? LIMIT 1", [id]);
  const number = rows[0]?.number;
  return typeof number === "number" ? number : undefined;
}
