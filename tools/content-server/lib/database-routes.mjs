// Database downloads: an API call answers a signed, short-lived address; the address
// serves the database file itself.

import { promises as fs } from "node:fs";
import { contentTypeFor } from "./content-types.mjs";
import { HttpError, sendJson } from "./http-util.mjs";
import { COMMON_DB_NAME, databasePath } from "./locale.mjs";
import { DELIVERY_PARAMS, deliveryFromQuery, sendFile } from "./send-file.mjs";
import { signedPath, verifySignedPath } from "./signing.mjs";

/** @typedef {import("./server.mjs").Context} Context */

/**
 * GET /api/common/download-url and /api/<code>/download-url. The "t" parameter only
 * defeats caches and is ignored; with --test-faults, delivery parameters are carried into the
 * signed address.
 * @param {import("node:http").IncomingMessage} _req
 * @param {import("node:http").ServerResponse} res
 * @param {string} code
 * @param {URLSearchParams} query
 * @param {Context} ctx
 */
export async function answerDownloadUrl(_req, res, code, query, ctx) {
  await existingDatabase(ctx, code);
  const faults = ctx.options.testFaults;
  deliveryFromQuery(query, faults); // refuse bad delivery parameters now rather than at download
  const dbPath = `/db/${code === COMMON_DB_NAME ? code : code.toLowerCase()}`;
  const expires = ctx.now() + ctx.options.urlTtl;
  let address = ctx.baseUrl() + signedPath(ctx.secret, dbPath, expires);
  for (const name of faults ? DELIVERY_PARAMS : []) {
    const value = query.get(name);
    if (value !== null) address += `&${name}=${encodeURIComponent(value)}`;
  }
  sendJson(res, 200, { download_url: address });
}

/**
 * GET /db/<code>?expires=...&sig=...
 * @param {import("node:http").IncomingMessage} req
 * @param {import("node:http").ServerResponse} res
 * @param {string} rawPath the request path as received
 * @param {string} code
 * @param {URLSearchParams} query
 * @param {Context} ctx
 */
export async function serveDatabase(req, res, rawPath, code, query, ctx) {
  if (databasePath("/", code) === null) throw new HttpError(404, `Unknown database: ${code}`);
  if (!verifySignedPath(ctx.secret, rawPath, query, ctx.now())) {
    throw new HttpError(403, "Invalid or expired signature");
  }
  const file = await existingDatabase(ctx, code);
  await sendFile(
    req,
    res,
    { ...file, contentType: contentTypeFor(file.path), headers: { "Cache-Control": "no-store" } },
    deliveryFromQuery(query, ctx.options.testFaults),
  );
}

/**
 * @param {Context} ctx
 * @param {string} code
 * @returns {Promise<{ path: string, size: number, mtime: Date }>}
 */
async function existingDatabase(ctx, code) {
  const dataDir = ctx.options.dataDir;
  const file = dataDir === null ? null : databasePath(dataDir, code);
  if (file === null) throw new HttpError(404, `Unknown database: ${code}`);
  const stat = await fs.stat(file).catch(() => null);
  if (!stat || !stat.isFile()) throw new HttpError(404, `No database for ${code}`);
  return { path: file, size: stat.size, mtime: stat.mtime };
}
