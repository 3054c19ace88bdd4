// The HTTP server: cross-origin headers, access log, routing and error answers.

import http from "node:http";
import { logWhenDone, redactUrl } from "./access-log.mjs";
import { answerMessages, answerReleases } from "./api-routes.mjs";
import { answerPreflight, applyCors, originPolicy } from "./cors.mjs";
import { answerDownloadUrl, serveDatabase } from "./database-routes.mjs";
import { answerUpdateManifest, serveFolderFile } from "./file-routes.mjs";
import { HttpError, sendError } from "./http-util.mjs";

/**
 * @typedef {object} Context
 * @property {import("./options.mjs").Options} options
 * @property {string} secret
 * @property {() => number} now unix time in seconds
 * @property {() => string} baseUrl what signed addresses start with: the configured public
 *   address or the listening one
 */

/**
 * @typedef {(req: http.IncomingMessage, res: http.ServerResponse, match: string[],
 *   query: URLSearchParams, ctx: Context, rawPath: string) => Promise<void>} Handler
 */

/** Routes over the raw request path, which is never normalised: ".." stays visible. */
/** @type {[RegExp, Handler][]} */
const ROUTES = [
  // "common" or a locale code; anything else is refused by the handler.
  [/^\/api\/([^/]+)\/download-url$/, (q, s, m, p, c) => answerDownloadUrl(q, s, m[1], p, c)],
  [/^\/db\/([^/]+)$/, (q, s, m, p, c, raw) => serveDatabase(q, s, raw, m[1], p, c)],
  [
    /^\/api\/([^/]+)\/langue-releases\/all-new-updates$/,
    (q, s, m, p, c) => answerReleases(q, s, m[1], p, c),
  ],
  [/^\/api\/auth\/messages$/, (q, s, _m, p, c) => answerMessages(q, s, p, c)],
  [
    /^\/update\/prophet-tolmar\/prophet-tolmar\/[^/-]+-[^/]+\/[^/]+$/,
    (q, s, _m, _p, c) => answerUpdateManifest(q, s, c),
  ],
  [
    /^\/api\/desktop\/release\/[^/]+\/[^/]+\/[^/]+$/,
    (q, s, _m, _p, c) => answerUpdateManifest(q, s, c),
  ],
  [/^\/updates\/(.+)$/, (q, s, m, p, c) => serveFolderFile(q, s, c.options.updatesDir, m[1], p, c)],
  [/^\/files\/(.+)$/, (q, s, m, p, c) => serveFolderFile(q, s, c.options.filesDir, m[1], p, c)],
];

/**
 * @param {Context} ctx
 * @param {(line: string) => void} log
 */
export function createContentServer(ctx, log) {
  const allows = originPolicy(ctx.options.corsOrigins);
  const server = http.createServer((req, res) => {
    logWhenDone(req, res, log);
    limitAnswer(res, ctx.options.answerLimit);
    applyCors(req, res, allows);
    res.setHeader("X-Content-Type-Options", "nosniff");
    handle(req, res, ctx, allows).catch((error) => {
      const status = error instanceof HttpError ? error.status : 500;
      if (status === 500)
        log(`error: ${req.method} ${redactUrl(req.url ?? "")}: ${error?.stack ?? error}`);
      if (res.headersSent) {
        res.destroy();
      } else {
        // Inner failures are logged here, not told to the client.
        sendError(res, status, status === 500 ? "Internal server error" : error.message);
      }
    });
  });
  // A connection silent both ways for the idle limit is destroyed: a client that stopped
  // reading, one that never sends its request, or an answer that stalls.
  server.timeout = ctx.options.idleLimit * 1000;
  return server;
}

/**
 * Cuts an answer still running after `seconds`, however busy it is.
 * @param {http.ServerResponse} res
 * @param {number} seconds
 */
function limitAnswer(res, seconds) {
  const timer = setTimeout(() => res.destroy(), seconds * 1000);
  res.once("close", () => clearTimeout(timer));
}

/**
 * @param {http.IncomingMessage} req
 * @param {http.ServerResponse} res
 * @param {Context} ctx
 * @param {(origin: string | undefined) => boolean} allows
 */
async function handle(req, res, ctx, allows) {
  const url = req.url ?? "/";
  const queryAt = url.indexOf("?");
  const rawPath = queryAt < 0 ? url : url.slice(0, queryAt);
  const query = new URLSearchParams(queryAt < 0 ? "" : url.slice(queryAt + 1));

  if (req.method === "OPTIONS") {
    answerPreflight(req, res, allows);
    return;
  }
  if (req.method !== "GET" && req.method !== "HEAD") {
    res.setHeader("Allow", "GET, HEAD, OPTIONS");
    throw new HttpError(405, `Method not allowed: ${req.method}`);
  }
  for (const [pattern, handler] of ROUTES) {
    const match = pattern.exec(rawPath);
    if (match) {
      await handler(req, res, match, query, ctx, rawPath);
      return;
    }
  }
  throw new HttpError(404, "Not found");
}
