// The biography of the language database: one row.
import { openDatabase } from "../../../shared/lib/data/open-database";
import type { Biography } from "../../../shared/lib/queries/content-types";

export async function loadBiography(locale: string): Promise<Biography | undefined> {
  const db = await openDatabase(locale);
  const rows = await db.select<Biography>("SELECT * FROM biographies LIMIT 1");
  return rows[0];
}
