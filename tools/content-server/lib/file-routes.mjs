// Update manifest, update packages and plain files.

import { promises as fs } from "node:fs";
import path from "node:path";
import { contentTypeFor } from "./content-types.mjs";
import { HttpError, sendBytes } from "./http-util.mjs";
import { resolveInside } from "./safe-path.mjs";
import { deliveryFromQuery, sendFile } from "./send-file.mjs";

/** @typedef {import("./server.mjs").Context} Context */

/**
 * Both update endpoint templates answer the same manifest, as it is on disk; without
 * one, 204 tells the updater there is nothing new.
 * @param {import("node:http").IncomingMessage} _req
 * @param {import("node:http").ServerResponse} res
 * @param {Context} ctx
 */
export async function answerUpdateManifest(_req, res, ctx) {
  const dir = ctx.options.updatesDir;
  let body = null;
  if (dir !== null) {
    body = await fs.readFile(path.join(dir, "manifest.json")).catch((error) => {
      if (error.code === "ENOENT") return null;
      throw error;
    });
  }
  if (body === null) {
    res.writeHead(204, { "Cache-Control": "no-store" });
    res.end();
    return;
  }
  sendBytes(res, 200, body, "application/json");
}

/**
 * GET /updates/<file> and /files/<path>.
 * @param {import("node:http").IncomingMessage} req
 * @param {import("node:http").ServerResponse} res
 * @param {string | null} root
 * @param {string} rawPath below the root, still percent-encoded
 * @param {URLSearchParams} query
 * @param {Context} ctx
 */
export async function serveFolderFile(req, res, root, rawPath, query, ctx) {
  if (root === null) throw new HttpError(404, "Not found");
  const found = await resolveInside(root, rawPath);
  if (found.kind === "refused") throw new HttpError(403, "Path outside the served folder");
  if (found.kind === "missing") throw new HttpError(404, "Not found");
  await sendFile(
    req,
    res,
    { ...found, contentType: contentTypeFor(found.path) },
    deliveryFromQuery(query, ctx.options.testFaults),
  );
}
