// Release dates and notifications.

import { HttpError, sendJson } from "./http-util.mjs";
import { isLocaleCode } from "./locale.mjs";
import { readMessages, selectMessages } from "./messages.mjs";
import { releasesFor } from "./releases.mjs";

/** @typedef {import("./server.mjs").Context} Context */

/**
 * GET /api/<code>/langue-releases/all-new-updates?langs[]=...
 * @param {import("node:http").IncomingMessage} _req
 * @param {import("node:http").ServerResponse} res
 * @param {string} code the reader's current language; the answer does not depend on it
 * @param {URLSearchParams} query
 * @param {Context} ctx
 */
export async function answerReleases(_req, res, code, query, ctx) {
  if (!isLocaleCode(code)) throw new HttpError(404, `Unknown language: ${code}`);
  const langs = [...query.getAll("langs[]"), ...query.getAll("langs")];
  const records = await releasesFor(
    { releasesFile: ctx.options.releasesFile, dataDir: ctx.options.dataDir },
    langs,
  );
  sendJson(res, 200, records);
}

/**
 * GET /api/auth/messages
 * @param {import("node:http").IncomingMessage} _req
 * @param {import("node:http").ServerResponse} res
 * @param {URLSearchParams} query
 * @param {Context} ctx
 */
export async function answerMessages(_req, res, query, ctx) {
  const messages = await readMessages(ctx.options.messagesFile);
  sendJson(res, 200, selectMessages(messages, query));
}
