// Read-only queries through the sqlite3 command-line shell, so the server needs no
// native module.

import { execFile } from "node:child_process";

/**
 * Runs one query and returns its rows.
 * @param {string} dbPath absolute path
 * @param {string} sql a fixed statement: no outside text is ever put into it
 * @returns {Promise<Record<string, unknown>[]>}
 */
export function queryRows(dbPath, sql) {
  return new Promise((resolve, reject) => {
    execFile(
      "sqlite3",
      // -init /dev/null: a user's ~/.sqliterc must not change the output format.
      ["-init", "/dev/null", "-batch", "-readonly", "-json", dbPath, sql],
      { maxBuffer: 16 * 1024 * 1024 },
      (error, stdout, stderr) => {
        if (error) {
          reject(new Error(`sqlite3 failed on ${dbPath}: ${stderr.trim() || error.message}`));
          return;
        }
        const text = stdout.trim();
        try {
          resolve(text === "" ? [] : JSON.parse(text));
        } catch (parseError) {
          reject(new Error(`sqlite3 gave unreadable output for ${dbPath}: ${parseError}`));
        }
      },
    );
  });
}
