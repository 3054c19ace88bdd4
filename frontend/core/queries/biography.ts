// The biography of the language database: one row.
import { openDatabase } from "../data/open-database";
import type { Biography } from "./content-types";

export async function loadBiography(locale: string): Promise<Biography | undefined> {
  const db = await openDatabase(locale);
  const rows = await db.select<Biography>("SELECT * FROM biographies LIMIT 1");
  return rows[0];
}
