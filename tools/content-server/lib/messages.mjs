// Notifications: read from a JSON file and filtered the way the reader asks for them.

import { promises as fs } from "node:fs";

/** @typedef {Record<string, unknown> & { id: unknown }} Message */

/**
 * @typedef {object} MessagePage
 * @property {Message[]} data
 * @property {number} current_page
 * @property {number} per_page
 * @property {number} total
 * @property {number} last_page
 */

const DEFAULT_PER_PAGE = 10;

/**
 * @param {string | null} file
 * @returns {Promise<Message[]>}
 */
export async function readMessages(file) {
  if (!file) return [];
  const parsed = JSON.parse(await fs.readFile(file, "utf8"));
  const list = Array.isArray(parsed) ? parsed : parsed?.data;
  if (!Array.isArray(list)) throw new Error(`${file}: expected an array or {"data": [...]}`);
  for (const record of list) {
    if (!record || typeof record !== "object" || record.id === undefined || record.id === null) {
      throw new Error(`${file}: every notification needs an "id"`);
    }
  }
  return list;
}

/**
 * Filters and pages notifications:
 * - langs[]: records whose optional `langue` (a code or a list of codes, "common" among
 *   them) names one of the asked codes; records without `langue` go to everyone;
 * - ids_not_in[]: leaves those ids out (compared as text);
 * - type: records of that `type` ("server" when the record has none);
 * - is_active: "true" or "1" keeps active records, "false" or "0" inactive ones (a record
 *   without `is_active` is active);
 * - per_page and page: the page to answer; newest `updated_at` first.
 * @param {Message[]} messages
 * @param {URLSearchParams} query
 * @returns {MessagePage}
 */
export function selectMessages(messages, query) {
  const langs = new Set(listParam(query, "langs").map((code) => code.toLowerCase()));
  const excluded = new Set(listParam(query, "ids_not_in"));
  const type = query.get("type");
  const active = activeFilter(query.get("is_active"));

  const matching = messages.filter((message) => {
    if (excluded.has(String(message.id))) return false;
    if (type !== null && (message.type ?? "server") !== type) return false;
    if (active !== null && isActive(message.is_active) !== active) return false;
    if (langs.size > 0 && message.langue !== undefined && message.langue !== null) {
      const codes = Array.isArray(message.langue) ? message.langue : [message.langue];
      if (!codes.some((code) => langs.has(String(code).toLowerCase()))) return false;
    }
    return true;
  });
  matching.sort(newestFirst);

  const perPage = positiveInteger(query.get("per_page")) ?? DEFAULT_PER_PAGE;
  const page = positiveInteger(query.get("page")) ?? 1;
  const total = matching.length;
  return {
    data: matching.slice((page - 1) * perPage, page * perPage).map(withListedFields),
    current_page: page,
    per_page: perPage,
    total,
    last_page: Math.max(1, Math.ceil(total / perPage)),
  };
}

/**
 * Both `name[]` (as browsers form-encode lists) and plain `name`.
 * @param {URLSearchParams} query
 * @param {string} name
 */
function listParam(query, name) {
  return [...query.getAll(`${name}[]`), ...query.getAll(name)];
}

/** @param {string | null} value */
function activeFilter(value) {
  if (value === "true" || value === "1") return true;
  if (value === "false" || value === "0") return false;
  return null;
}

/** @param {unknown} value */
function isActive(value) {
  if (value === undefined || value === null) return true;
  return value === true || value === 1 || value === "1" || value === "true";
}

/** @param {string | null} value */
function positiveInteger(value) {
  if (value === null || !/^\d{1,9}$/.test(value) || Number(value) === 0) return null;
  return Number(value);
}

/**
 * @param {Message} a
 * @param {Message} b
 */
function newestFirst(a, b) {
  const ta = Date.parse(String(a.updated_at ?? ""));
  const tb = Date.parse(String(b.updated_at ?? ""));
  const byTime = (Number.isNaN(tb) ? -Infinity : tb) - (Number.isNaN(ta) ? -Infinity : ta);
  if (byTime !== 0 && !Number.isNaN(byTime)) return byTime;
  return String(b.id).localeCompare(String(a.id), undefined, { numeric: true });
}

/**
 * The reader relies on `content` and `url` being present, null when empty.
 * @param {Message} message
 * @returns {Message}
 */
function withListedFields(message) {
  return { ...message, content: message.content ?? null, url: message.url ?? null };
}
