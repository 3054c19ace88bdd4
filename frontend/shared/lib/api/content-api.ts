// Calls to the content service. Every call is a plain GET with no credentials; query strings are
// form-encoded, so "langs[]" travels as "langs%5B%5D".
import { LOCALE_PATTERN } from "../i18n/language";
import { settings } from "../settings/app-settings";

export type QueryPairs = ReadonlyArray<readonly [string, string]>;

export interface ReleaseRecord {
  langue: string;
  updated_at: string;
  [field: string]: unknown;
}

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** A text that reads as a date and time. */
export const isDateText = (value: unknown): value is string =>
  typeof value === "string" && !Number.isNaN(Date.parse(value));

/**
 * A release record of the right shape: `langue` "common" or a content locale code, `updated_at` a
 * date. Anything else is left out where records arrive and where they are read back.
 */
function isReleaseRecord(value: unknown): value is ReleaseRecord {
  if (!isObject(value)) return false;
  const { langue, updated_at: updatedAt } = value;
  return (
    typeof langue === "string" &&
    (langue === "common" || LOCALE_PATTERN.test(langue)) &&
    isDateText(updatedAt)
  );
}

export interface NotificationRecord {
  id: number | string;
  content: string | null;
  url: string | null;
  web_translation: string;
  updated_at: string;
  [field: string]: unknown;
}

export function apiRoot(): string {
  return settings().contentApiBase.replace(/\/+$/, "") + "/api";
}

function formQuery(pairs: QueryPairs): string {
  return new URLSearchParams(pairs.map(([k, v]) => [k, v])).toString();
}

/** Address that answers the signed download address of a database file. */
export function databaseDownloadAddress(locale: string, isCommon: boolean): string {
  return isCommon
    ? `${apiRoot()}/common/download-url`
    : `${apiRoot()}/${encodeURIComponent(locale)}/download-url`;
}

/** One "langs[]" per installed locale, then "common". */
function languagePairs(installed: readonly string[]): [string, string][] {
  return [...installed.map((l): [string, string] => ["langs[]", l]), ["langs[]", "common"]];
}

async function getJson(address: string): Promise<unknown> {
  const response = await fetch(address, { method: "GET", credentials: "omit" });
  if (!response.ok) throw new Error(`HTTP error ${response.status}`);
  return response.json();
}

export function releasesAddress(currentLocale: string, installed: readonly string[]): string {
  return (
    `${apiRoot()}/${encodeURIComponent(currentLocale)}/langue-releases/all-new-updates?` +
    formQuery(languagePairs(installed))
  );
}

/** The latest release record of every installed database and of the common database. */
export async function fetchReleases(
  currentLocale: string,
  installed: readonly string[],
): Promise<ReleaseRecord[]> {
  const body = await getJson(releasesAddress(currentLocale, installed));
  if (!Array.isArray(body)) throw new Error("Unexpected answer: release list is not an array");
  const records = body.filter(isReleaseRecord);
  if (records.length < body.length)
    console.warn(`Skipped ${body.length - records.length} release record(s) of the wrong shape`);
  return records;
}

export function notificationsAddress(
  installed: readonly string[],
  idsNotIn: readonly (number | string)[],
): string {
  const pairs: [string, string][] = [
    ...languagePairs(installed),
    ...idsNotIn.map((id): [string, string] => ["ids_not_in[]", String(id)]),
    ["type", "server"],
    ["is_active", "true"],
    ["per_page", "1000"],
  ];
  return `${apiRoot()}/auth/messages?${formQuery(pairs)}`;
}

/** Notifications for the installed languages, leaving out those already read or deleted. */
export async function fetchNotifications(
  installed: readonly string[],
  idsNotIn: readonly (number | string)[],
): Promise<NotificationRecord[]> {
  const body = (await getJson(notificationsAddress(installed, idsNotIn))) as { data?: unknown };
  if (!body || !Array.isArray(body.data)) {
    throw new Error("Unexpected answer: notifications without a data list");
  }
  return body.data as NotificationRecord[];
}
