// The notification refresh: ask the content service for what this machine has not read or
// deleted yet, merge it into the store and write the store once.
import { fetchNotifications } from "../api/content-api";
import {
  isDeleted,
  isMarkSet,
  isNotificationRecord,
  isRead,
  notificationKey,
  readNotifications,
  writeNotifications,
  type StoredNotification,
} from "./notification-store";

export const REFRESH_FAILURE = "Erreur lors du chargement des notifications :";

/** A record's activity time: when it was read, else deleted, else last changed on the server. */
function activityTime(record: StoredNotification): number {
  for (const value of [record.read_at, record.deleted_at, record.updated_at]) {
    if (isMarkSet(value)) return Date.parse(value);
  }
  return -Infinity;
}

/**
 * Stored records, then fetched ones, keyed by the text of `id`: a fetched record replaces a stored
 * one. The marks are this machine's own, so a copy from the server never takes one away.
 * The result is ordered by activity, newest first; equal times keep their merged order.
 */
export function mergeNotifications(
  stored: readonly StoredNotification[],
  fetched: readonly StoredNotification[],
): StoredNotification[] {
  const merged = new Map<string, StoredNotification>();
  for (const record of stored) merged.set(notificationKey(record), record);
  for (const record of fetched) {
    const key = notificationKey(record);
    const previous = merged.get(key);
    const next: StoredNotification = { ...record };
    if (previous && isMarkSet(previous.read_at) && !isMarkSet(next.read_at))
      next.read_at = previous.read_at;
    if (previous && isMarkSet(previous.deleted_at) && !isMarkSet(next.deleted_at))
      next.deleted_at = previous.deleted_at;
    merged.set(key, next);
  }
  return [...merged.values()]
    .map((record, index) => ({ record, index, time: activityTime(record) }))
    .sort((a, b) => b.time - a.time || a.index - b.index)
    .map(({ record }) => record);
}

/** Ids the service must not deliver again: those read or deleted here. */
export function idsNotIn(stored: readonly StoredNotification[]): (number | string)[] {
  return stored.filter((r) => isRead(r) || isDeleted(r)).map((r) => r.id);
}

/**
 * Runs the refresh for the installed content locales. Any failure is logged and leaves the store
 * as it was; the user sees nothing. A fetched entry of the wrong shape is skipped.
 */
export async function refreshNotifications(installed: readonly string[]): Promise<void> {
  try {
    const stored = readNotifications();
    const fetched = await fetchNotifications(installed, idsNotIn(stored));
    const valid = (fetched as unknown[]).filter(isNotificationRecord);
    // Read again: a mark made while the request was out must not be lost.
    writeNotifications(mergeNotifications(readNotifications(), valid));
  } catch (error) {
    console.error(REFRESH_FAILURE, error);
  }
}
