// Sends one file with byte ranges, plus delivery behaviours that clients' tests ask for
// through query parameters: no length (chunked), ranges ignored, throttled, a forced
// status, a stall after some bytes, or content that is not what it claims (an HTML error
// page, a cut file, random bytes, a length the body never meets). The parameters are obeyed
// only when the server runs with --test-faults: otherwise anyone could make the service
// fail for everyone, or hold its sockets. Over 300 lines: every behaviour bends the same
// answer, so they read best side by side.

import { randomFillSync } from "node:crypto";
import { promises as fs } from "node:fs";
import { HttpError } from "./http-util.mjs";

/**
 * @typedef {object} Delivery
 * @property {boolean} noLength
 * @property {boolean} noRange
 * @property {number | null} bytesPerSecond
 * @property {number | null} status
 * @property {number | null} stallAfter
 * @property {boolean} html
 * @property {number | null} truncate
 * @property {boolean} garble
 * @property {number | null} claim
 */

/** Query parameters that choose a delivery behaviour. */
export const DELIVERY_PARAMS = [
  "nolength",
  "norange",
  "slow",
  "status",
  "stall",
  "html",
  "truncate",
  "garble",
  "claim",
];

const CHUNK = 64 * 1024;

/** @type {Readonly<Delivery>} */
const PLAIN = Object.freeze({
  noLength: false,
  noRange: false,
  bytesPerSecond: null,
  status: null,
  stallAfter: null,
  html: false,
  truncate: null,
  garble: false,
  claim: null,
});

/**
 * The delivery a query asks for; plain, whatever it asks, without `testFaults`.
 * @param {URLSearchParams} query
 * @param {boolean} testFaults
 * @returns {Delivery}
 */
export function deliveryFromQuery(query, testFaults) {
  if (!testFaults) return PLAIN;
  return {
    noLength: flag(query, "nolength"),
    noRange: flag(query, "norange"),
    bytesPerSecond: count(query, "slow", 1),
    status: statusParam(query),
    stallAfter: count(query, "stall", 0),
    html: flag(query, "html"),
    truncate: count(query, "truncate", 0),
    garble: flag(query, "garble"),
    claim: count(query, "claim", 0),
  };
}

/**
 * @param {URLSearchParams} query
 * @param {string} name
 */
function flag(query, name) {
  const value = query.get(name);
  if (value === null) return false;
  if (["", "1", "true", "yes"].includes(value)) return true;
  if (["0", "false", "no"].includes(value)) return false;
  throw new HttpError(400, `${name} must be 1 or 0`);
}

/**
 * @param {URLSearchParams} query
 * @param {string} name
 * @param {number} min
 */
function count(query, name, min) {
  const value = query.get(name);
  if (value === null) return null;
  if (!/^\d{1,15}$/.test(value) || Number(value) < min) {
    throw new HttpError(400, `${name} must be a whole number of at least ${min}`);
  }
  return Number(value);
}

/** @param {URLSearchParams} query */
function statusParam(query) {
  const value = query.get("status");
  if (value === null) return null;
  if (!/^[2-5]\d\d$/.test(value)) throw new HttpError(400, "status must be 200 to 599");
  return Number(value);
}

/**
 * @typedef {{ kind: "whole" } | { kind: "unsatisfiable" }
 *   | { kind: "part", start: number, end: number }} RangeChoice
 */

/**
 * Reads a Range header for a file of `size` bytes. Only one range of bytes is honoured;
 * several ranges, other units and malformed headers are ignored (the whole file is sent),
 * which clients must accept.
 * @param {string} header
 * @param {number} size
 * @returns {RangeChoice}
 */
export function parseRange(header, size) {
  const m = /^bytes=(\d*)-(\d*)$/.exec(header.trim());
  if (!m) return { kind: "whole" };
  const [, first, last] = m;
  if (first === "" && last === "") return { kind: "whole" };
  if (first === "") {
    const suffix = Number(last);
    if (suffix === 0 || size === 0) return { kind: "unsatisfiable" };
    return { kind: "part", start: Math.max(0, size - suffix), end: size - 1 };
  }
  const start = Number(first);
  const end = last === "" ? size - 1 : Number(last);
  if (end < start && last !== "") return { kind: "whole" };
  if (start >= size) return { kind: "unsatisfiable" };
  return { kind: "part", start, end: Math.min(end, size - 1) };
}

/**
 * Answers with a bare status, for clients' failure handling.
 * @param {import("node:http").ServerResponse} res
 * @param {number} status
 */
export function sendStatusOnly(res, status) {
  if (status === 204 || status === 304) {
    res.writeHead(status);
    res.end();
    return;
  }
  const body = Buffer.from(`status ${status}\n`);
  res.writeHead(status, {
    "Content-Type": "text/plain; charset=utf-8",
    "Content-Length": body.length,
  });
  res.end(res.req.method === "HEAD" ? undefined : body);
}

/** What a misconfigured proxy answers in place of a file: an error page with status 200. */
const HTML_ERROR_PAGE = Buffer.from(
  "<!doctype html><html><head><title>502 Bad Gateway</title></head>" +
    "<body><h1>Bad Gateway</h1><p>The upstream server is unavailable.</p></body></html>\n",
);

/**
 * @param {import("node:http").IncomingMessage} req
 * @param {import("node:http").ServerResponse} res
 * @param {{ path: string, size: number, mtime: Date, contentType: string,
 *   headers?: Record<string, string> }} file
 * @param {Delivery} delivery
 */
export async function sendFile(req, res, file, delivery) {
  if (delivery.status !== null) {
    sendStatusOnly(res, delivery.status);
    return;
  }
  if (delivery.html) {
    res.writeHead(200, {
      "Content-Type": "text/html; charset=utf-8",
      "Content-Length": HTML_ERROR_PAGE.length,
    });
    res.end(req.method === "HEAD" ? undefined : HTML_ERROR_PAGE);
    return;
  }

  /** @type {Record<string, string | number>} */
  const headers = {
    "Content-Type": file.contentType,
    "Accept-Ranges": delivery.noRange ? "none" : "bytes",
    "Last-Modified": file.mtime.toUTCString(),
    ...file.headers,
  };
  let status = 200;
  let start = 0;
  let length = file.size;

  const rangeHeader = req.headers.range;
  if (!delivery.noRange && typeof rangeHeader === "string") {
    const range = parseRange(rangeHeader, file.size);
    if (range.kind === "unsatisfiable") {
      res.writeHead(416, {
        ...headers,
        "Content-Range": `bytes */${file.size}`,
        "Content-Length": 0,
      });
      res.end();
      return;
    }
    if (range.kind === "part") {
      status = 206;
      start = range.start;
      length = range.end - range.start + 1;
      headers["Content-Range"] = `bytes ${range.start}-${range.end}/${file.size}`;
    }
  }
  if (delivery.truncate !== null) length = Math.min(length, delivery.truncate);
  // The length announced; a claim beyond what is sent ends in a broken connection.
  const declared = delivery.claim ?? length;
  if (!delivery.noLength) headers["Content-Length"] = declared;

  // Open before answering, so a file that vanished since it was found becomes an error answer.
  const handle = await fs.open(file.path, "r");
  /** @type {{ until: Promise<unknown> } | null} */
  let held = null;
  try {
    res.writeHead(status, headers);
    if (req.method === "HEAD") {
      res.end();
      return;
    }
    held = await pump(res, handle, start, Math.min(length, declared), declared, delivery);
  } finally {
    await handle.close();
  }
  // A stall holds the answer, not the file.
  if (held) await held.until;
}

/**
 * @param {import("node:http").ServerResponse} res
 * @param {import("node:fs/promises").FileHandle} handle
 * @param {number} start
 * @param {number} length bytes of the file to send
 * @param {number} declared the length announced
 * @param {Delivery} delivery
 * @returns {Promise<{ until: Promise<unknown> } | null>} for a stall, what ends it: the client
 *   leaving (or the idle limit cutting the connection)
 */
async function pump(res, handle, start, length, declared, delivery) {
  let gone = false;
  const closed = new Promise((resolve) => {
    res.once("close", () => {
      gone = true;
      resolve(undefined);
    });
  });
  const limit = delivery.stallAfter === null ? length : Math.min(delivery.stallAfter, length);
  const rate = delivery.bytesPerSecond;
  // Throttled answers go out in tenth-of-a-second slices so progress is visible.
  const chunk = rate === null ? CHUNK : Math.max(1, Math.min(CHUNK, Math.floor(rate / 10)));

  let sent = 0;
  while (sent < limit && !gone) {
    const buffer = Buffer.allocUnsafe(Math.min(chunk, limit - sent));
    const { bytesRead } = await handle.read(buffer, 0, buffer.length, start + sent);
    if (bytesRead === 0) break;
    sent += bytesRead;
    if (delivery.garble) randomFillSync(buffer, 0, bytesRead);
    if (!res.write(buffer.subarray(0, bytesRead))) {
      await Promise.race([new Promise((resolve) => res.once("drain", resolve)), closed]);
    }
    if (rate !== null) await pause((bytesRead / rate) * 1000, closed);
  }
  if (gone) return null;

  if (delivery.stallAfter !== null) {
    res.flushHeaders();
    return { until: closed };
  }
  // The file shrank while being sent, or the announced length was a claim: break the
  // connection rather than end a short body that a client could take for the whole file.
  if (sent < declared) {
    // Ending the socket (not destroying it) lets what was written reach the client first.
    if (res.socket) res.socket.end();
    else res.destroy();
    return null;
  }
  res.end();
  return null;
}

/**
 * @param {number} ms
 * @param {Promise<unknown>} closed
 */
function pause(ms, closed) {
  /** @type {NodeJS.Timeout | undefined} */
  let timer;
  return Promise.race([
    new Promise((resolve) => {
      timer = setTimeout(resolve, ms);
    }),
    closed,
  ]).finally(() => clearTimeout(timer));
}
