// Signed database addresses: /db/<code>?expires=<unix seconds>&sig=<hex>, where sig is
// HMAC-SHA256(secret, path + "\n" + expires). The newline keeps path and time apart, so
// no other path/time pair yields the same signed text.

import { createHmac, timingSafeEqual } from "node:crypto";

/**
 * @param {string} secret
 * @param {string} path the request path exactly as it will be sent, e.g. /db/fr-fr
 * @param {number} expires unix time in seconds
 */
export function signature(secret, path, expires) {
  return createHmac("sha256", secret).update(`${path}\n${expires}`).digest("hex");
}

/**
 * Path and query of a signed address valid until `expires`.
 * @param {string} secret
 * @param {string} path
 * @param {number} expires
 */
export function signedPath(secret, path, expires) {
  return `${path}?expires=${expires}&sig=${signature(secret, path, expires)}`;
}

/**
 * Whether a request for `path` carries a valid, unexpired signature.
 * @param {string} secret
 * @param {string} path
 * @param {URLSearchParams} query
 * @param {number} now unix time in seconds
 */
export function verifySignedPath(secret, path, query, now) {
  const expires = query.get("expires") ?? "";
  const sig = query.get("sig") ?? "";
  if (!/^\d{1,12}$/.test(expires) || !/^[0-9a-f]{64}$/.test(sig)) return false;
  if (Number(expires) <= now) return false;
  const expected = Buffer.from(signature(secret, path, Number(expires)), "hex");
  return timingSafeEqual(expected, Buffer.from(sig, "hex"));
}
