// Release records: when each database on this server was produced.

import { promises as fs } from "node:fs";
import { COMMON_DB_NAME, databasePath, isLocaleCode } from "./locale.mjs";
import { queryRows } from "./sqlite-cli.mjs";

/** @typedef {{ langue: string, updated_at: string } & Record<string, unknown>} ReleaseRecord */

/**
 * @typedef {object} ReleaseSources
 * @property {string | null} releasesFile
 * @property {string | null} dataDir
 */

/**
 * The records of the requested languages, in the order asked, each spelled as asked
 * (codes are compared without regard to case, like the reader's folder names). Languages
 * with no known release are left out. With no language asked, every known record.
 * @param {ReleaseSources} sources
 * @param {string[]} langs
 * @returns {Promise<ReleaseRecord[]>}
 */
export async function releasesFor(sources, langs) {
  const known = await knownReleases(sources);
  const wanted = uniqueCodes(langs);
  if (wanted.length === 0) return known;

  /** @type {ReleaseRecord[]} */
  const answer = [];
  for (const code of wanted) {
    const record = known.find((r) => r.langue.toLowerCase() === code.toLowerCase());
    if (record) {
      answer.push({ ...record, langue: code });
    } else if (!sources.releasesFile && sources.dataDir) {
      const fallback = await fileRelease(sources.dataDir, code);
      if (fallback) answer.push(fallback);
    }
  }
  return answer;
}

/**
 * Valid codes ("common" or a locale code), first spelling of each kept.
 * @param {string[]} langs
 */
function uniqueCodes(langs) {
  const seen = new Set();
  return langs.filter((code) => {
    if (code !== COMMON_DB_NAME && !isLocaleCode(code)) return false;
    const key = code.toLowerCase();
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

/**
 * @param {ReleaseSources} sources
 * @returns {Promise<ReleaseRecord[]>}
 */
async function knownReleases(sources) {
  if (sources.releasesFile) return readReleasesFile(sources.releasesFile);
  if (!sources.dataDir) return [];
  const common = /** @type {string} */ (databasePath(sources.dataDir, COMMON_DB_NAME));
  if (!(await isFile(common))) return [];
  try {
    const rows = await queryRows(common, "SELECT * FROM langue_last_updateds ORDER BY rowid");
    return rows.filter(isReleaseRecord);
  } catch (error) {
    if (String(error).includes("no such table")) return [];
    throw error;
  }
}

/**
 * @param {string} file
 * @returns {Promise<ReleaseRecord[]>}
 */
async function readReleasesFile(file) {
  const parsed = JSON.parse(await fs.readFile(file, "utf8"));
  if (Array.isArray(parsed)) {
    if (!parsed.every(isReleaseRecord)) {
      throw new Error(`${file}: every record needs a text "langue" and "updated_at"`);
    }
    return parsed;
  }
  if (parsed && typeof parsed === "object") {
    return Object.entries(parsed).map(([langue, updated_at]) => {
      if (typeof updated_at !== "string")
        throw new Error(`${file}: "${langue}" is not a date text`);
      return { langue, updated_at };
    });
  }
  throw new Error(`${file}: expected an array of records or an object of dates`);
}

/**
 * A database without a recorded release reports when its file last changed, so replacing
 * a file on the server is enough to announce it.
 * @param {string} dataDir
 * @param {string} code
 * @returns {Promise<ReleaseRecord | null>}
 */
async function fileRelease(dataDir, code) {
  const file = databasePath(dataDir, code);
  if (!file) return null;
  const stat = await fs.stat(file).catch(() => null);
  if (!stat || !stat.isFile()) return null;
  return { langue: code, updated_at: stat.mtime.toISOString() };
}

/**
 * @param {unknown} value
 * @returns {value is ReleaseRecord}
 */
function isReleaseRecord(value) {
  if (!value || typeof value !== "object") return false;
  const record = /** @type {Record<string, unknown>} */ (value);
  return typeof record.langue === "string" && typeof record.updated_at === "string";
}

/** @param {string} file */
async function isFile(file) {
  const stat = await fs.stat(file).catch(() => null);
  return stat !== null && stat.isFile();
}
