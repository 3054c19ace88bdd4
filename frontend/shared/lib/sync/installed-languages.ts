// Which language databases are on disk: the inverse of the host's database naming.
import { readDir } from "../bridge/fs";
import { APP_DB_NAME, COMMON_DB_NAME } from "../data/database-location";

const DATABASE_FILE = new RegExp(`${APP_DB_NAME}_([A-Za-z]+)\\.db$`, "i");

/** Content locale codes of the installed language databases, such as "fr-fr". */
export async function scanInstalledLanguages(): Promise<string[]> {
  try {
    const codes: string[] = [];
    for (const entry of await readDir("", { baseDir: "AppData" })) {
      if (!entry.name || !entry.isDirectory || entry.name === COMMON_DB_NAME) continue;
      const files = await readDir(entry.name, { baseDir: "AppData" });
      if (!files.some((f) => f.name.toLowerCase().endsWith(".db"))) continue;
      for (const file of files) {
        const match = file.isFile ? DATABASE_FILE.exec(file.name) : null;
        if (match) codes.push(`${entry.name}-${match[1]}`);
      }
    }
    return codes;
  } catch (error) {
    console.error("Erreur lors de la récupération des langues :", error);
    return [];
  }
}
