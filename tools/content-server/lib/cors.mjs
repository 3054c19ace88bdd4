// Cross-origin access for the reader's page (app://localhost) and any extra origins.

export const APP_ORIGIN = "app://localhost";

const ALLOWED_METHODS = "GET, HEAD, OPTIONS";
const EXPOSED_HEADERS = "Content-Length, Content-Range, Accept-Ranges, Content-Type";

/**
 * @param {string[]} extraOrigins
 * @returns {(origin: string | undefined) => boolean}
 */
export function originPolicy(extraOrigins) {
  const allowed = new Set([APP_ORIGIN, ...extraOrigins]);
  const any = allowed.has("*");
  return (origin) => origin !== undefined && (any || allowed.has(origin));
}

/**
 * Adds the cross-origin headers to an answer for an allowed origin.
 * @param {import("node:http").IncomingMessage} req
 * @param {import("node:http").ServerResponse} res
 * @param {(origin: string | undefined) => boolean} allows
 */
export function applyCors(req, res, allows) {
  res.setHeader("Vary", "Origin");
  const origin = req.headers.origin;
  if (!allows(origin)) return;
  res.setHeader("Access-Control-Allow-Origin", /** @type {string} */ (origin));
  res.setHeader("Access-Control-Expose-Headers", EXPOSED_HEADERS);
}

/**
 * Answers a preflight request. The cross-origin headers are already set when the origin
 * is allowed; without them the browser refuses the real request.
 * @param {import("node:http").IncomingMessage} req
 * @param {import("node:http").ServerResponse} res
 * @param {(origin: string | undefined) => boolean} allows
 */
export function answerPreflight(req, res, allows) {
  /** @type {Record<string, string>} */
  const headers = { Allow: ALLOWED_METHODS, "Content-Length": "0" };
  if (allows(req.headers.origin)) {
    headers["Access-Control-Allow-Methods"] = ALLOWED_METHODS;
    const asked = req.headers["access-control-request-headers"];
    if (typeof asked === "string" && /^[A-Za-z0-9-, ]*$/.test(asked)) {
      headers["Access-Control-Allow-Headers"] = asked;
    }
    headers["Access-Control-Max-Age"] = "600";
  }
  res.writeHead(204, headers);
  res.end();
}
