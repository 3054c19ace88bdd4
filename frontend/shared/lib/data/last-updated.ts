// When the installed copy of a database was produced, as recorded in the common database.
import { openDatabase } from "./open-database";

export interface LastUpdated {
  updated_at: string;
  langue: string;
}

/** `langue` is a content locale code, or "common" for the common database itself. */
export async function lastUpdatedFor(
  locale: string,
  langue: string,
): Promise<LastUpdated | undefined> {
  const db = await openDatabase(locale, true);
  const rows = await db.select<LastUpdated>(
    "SELECT updated_at, langue FROM langue_last_updateds WHERE langue = ? LIMIT 1",
    [langue],
  );
  return rows[0];
}
