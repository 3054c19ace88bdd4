// Where a content locale code's database lives in the data folder. Same rules as the
// reader's own resolver, so a copy of a reader's data folder can be served as it is.

import path from "node:path";

const LOCALE_CODE = /^[A-Za-z]{2}-[A-Za-z]{2,4}$/;

export const APP_DB_NAME = "vigil9q4x";
export const COMMON_DB_NAME = "common";

/** @param {string} code */
export function isLocaleCode(code) {
  return LOCALE_CODE.test(code);
}

/**
 * Relative path of a database inside the data folder, or null for a code that does not
 * have the locale form. "common" names the common database.
 * @param {string} code
 * @returns {string | null}
 */
export function databaseRelativePath(code) {
  if (code === COMMON_DB_NAME) return `${COMMON_DB_NAME}/${COMMON_DB_NAME}.db`;
  if (!isLocaleCode(code)) return null;
  const [folder, lang] = code.toLowerCase().split("-");
  return `${folder}/${APP_DB_NAME}_${lang}.db`;
}

/**
 * @param {string} dataDir absolute
 * @param {string} code
 * @returns {string | null}
 */
export function databasePath(dataDir, code) {
  const relative = databaseRelativePath(code);
  return relative === null ? null : path.join(dataDir, ...relative.split("/"));
}
