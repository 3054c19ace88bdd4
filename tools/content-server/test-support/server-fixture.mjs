// Shared test fixtures: a temporary folder of real SQLite databases and files, and the real
// server started on a free port of 127.0.0.1.

import { execFileSync, spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const ENTRY = fileURLToPath(new URL("../content-server.mjs", import.meta.url));
export const SECRET = "test-secret";

/**
 * @param {string} file
 * @param {string} sql
 */
export function makeDatabase(file, sql) {
  mkdirSync(path.dirname(file), { recursive: true });
  execFileSync("sqlite3", ["-init", "/dev/null", "-batch", file, sql]);
}

/**
 * A folder laid out like a reader's data folder, plus files, updates and messages.
 * @returns {{ root: string, data: string, files: string, updates: string, cleanup: () => void }}
 */
export function makeFixture() {
  const root = mkdtempSync(path.join(os.tmpdir(), "content-server-"));
  const data = path.join(root, "data");
  const files = path.join(root, "files");
  const updates = path.join(root, "updates");
  makeDatabase(
    path.join(data, "common", "common.db"),
    `CREATE TABLE langue_last_updateds (id INTEGER PRIMARY KEY, langue TEXT, updated_at TEXT);
     INSERT INTO langue_last_updateds (langue, updated_at) VALUES
       ('common', '2026-03-01T10:00:00.000000Z'),
       ('fr-fr', '2026-02-01T10:00:00.000000Z'),
       ('en-en', '2026-01-15T08:30:00.000000Z');`,
  );
  makeDatabase(
    path.join(data, "fr", "vigil9q4x_fr.db"),
    "CREATE TABLE sermons (id INTEGER PRIMARY KEY, title TEXT); INSERT INTO sermons (title) VALUES ('Un');",
  );
  makeDatabase(
    path.join(data, "cn", "vigil9q4x_zh.db"),
    "CREATE TABLE sermons (id INTEGER PRIMARY KEY, title TEXT);",
  );
  mkdirSync(files, { recursive: true });
  mkdirSync(updates, { recursive: true });
  writeFileSync(path.join(root, "secret.txt"), "outside the served folders");
  return {
    root,
    data,
    files,
    updates,
    cleanup: () => rmSync(root, { recursive: true, force: true }),
  };
}

/**
 * @typedef {object} RunningServer
 * @property {string} base e.g. http://127.0.0.1:40123
 * @property {number} port
 * @property {import("node:child_process").ChildProcess} child
 * @property {string[]} lines standard output so far, one entry per line
 * @property {() => Promise<number | null>} stop SIGTERM, then the exit code
 * @property {(predicate: (line: string) => boolean) => Promise<string>} waitForLine
 */

/**
 * Starts the server on port 0. Standard input stays a pipe held by this process, so the
 * server stops by itself if the test process dies without stopping it.
 * @param {string[]} args
 * @param {NodeJS.ProcessEnv} [env]
 * @returns {Promise<RunningServer>}
 */
export function startServer(args, env = {}) {
  const child = spawn(
    process.execPath,
    [ENTRY, "--host", "127.0.0.1", "--port", "0", "--exit-on-stdin-close", ...args],
    {
      stdio: ["pipe", "pipe", "pipe"],
      env: { ...process.env, CONTENT_SERVER_SECRET: SECRET, ...env },
    },
  );
  /** @type {string[]} */
  const lines = [];
  /** @type {(() => void)[]} */
  const waiters = [];
  let pending = "";
  child.stdout.setEncoding("utf8");
  child.stdout.on("data", (chunk) => {
    pending += chunk;
    const parts = pending.split("\n");
    pending = parts.pop() ?? "";
    lines.push(...parts);
    for (const wake of waiters.splice(0)) wake();
  });
  let stderr = "";
  child.stderr.setEncoding("utf8");
  child.stderr.on("data", (chunk) => (stderr += chunk));
  const exited = new Promise((resolve) => child.once("exit", (code) => resolve(code)));

  /** @param {(line: string) => boolean} predicate */
  const waitForLine = (predicate) =>
    new Promise((resolve, reject) => {
      const check = () => {
        const line = lines.find(predicate);
        if (line !== undefined) return resolve(line);
        if (child.exitCode !== null) return reject(new Error(`server exited: ${stderr}`));
        waiters.push(check);
      };
      check();
      exited.then(() => {
        if (!lines.some(predicate)) reject(new Error(`server exited: ${stderr}`));
      });
    });

  return waitForLine((line) => line.startsWith("listening on ")).then((first) => {
    if (lines[0] !== first) throw new Error(`listening line was not first: ${lines[0]}`);
    const base = first.slice("listening on ".length);
    return {
      base,
      port: Number(new URL(base).port),
      child,
      lines,
      waitForLine,
      stop: async () => {
        if (child.exitCode === null) child.kill("SIGTERM");
        return /** @type {Promise<number | null>} */ (exited);
      },
    };
  });
}

/**
 * A GET (or other method) with the path sent exactly as given, which fetch would normalise.
 * @param {number} port
 * @param {string} rawPath
 * @param {{ method?: string, headers?: Record<string, string> }} [init]
 * @returns {Promise<{ status: number, headers: import("node:http").IncomingHttpHeaders, body: Buffer }>}
 */
export function rawRequest(port, rawPath, init = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request(
      {
        host: "127.0.0.1",
        port,
        path: rawPath,
        method: init.method ?? "GET",
        headers: init.headers,
        agent: false,
      },
      (res) => {
        /** @type {Buffer[]} */
        const chunks = [];
        res.on("data", (chunk) => chunks.push(chunk));
        res.on("end", () =>
          resolve({
            status: res.statusCode ?? 0,
            headers: res.headers,
            body: Buffer.concat(chunks),
          }),
        );
        res.on("error", reject);
      },
    );
    req.on("error", reject);
    req.end();
  });
}
