// The notifications kept in local storage: the records as the content service sent them plus the
// two marks made on this machine. The list is rewritten whole on every change, last writer wins.
import { isDateText, type NotificationRecord } from "../api/content-api";

export const NOTIFICATIONS_KEY = "NOTIFICATIONS";

export type StoredNotification = NotificationRecord & {
  read_at?: string | null;
  deleted_at?: string | null;
};

type Listener = () => void;
const listeners = new Set<Listener>();

const textOrNull = (value: unknown): boolean =>
  value === undefined || value === null || typeof value === "string";

/**
 * A record the store can hold: an object with an `id` that is a number or a non-empty text,
 * `content` and `url` texts or null, `web_translation` a text and `updated_at` a date.
 */
export function isNotificationRecord(value: unknown): value is StoredNotification {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return false;
  const record = value as Record<string, unknown>;
  const id = record.id;
  return (
    ((typeof id === "number" && Number.isFinite(id)) || (typeof id === "string" && id !== "")) &&
    textOrNull(record.content) &&
    textOrNull(record.url) &&
    typeof record.web_translation === "string" &&
    isDateText(record.updated_at)
  );
}

/** Parses stored text; anything unreadable counts as an empty list, and stray entries are left out. */
export function parseNotifications(text: string | null): StoredNotification[] {
  if (text === null) return [];
  try {
    const value: unknown = JSON.parse(text);
    return Array.isArray(value) ? value.filter(isNotificationRecord) : [];
  } catch {
    return [];
  }
}

/** The stored text itself: cheap to compare, so the screen re-reads only when it changed. */
export function storedNotificationsText(): string | null {
  try {
    return localStorage.getItem(NOTIFICATIONS_KEY);
  } catch {
    return null;
  }
}

export function readNotifications(): StoredNotification[] {
  return parseNotifications(storedNotificationsText());
}

export function writeNotifications(records: readonly StoredNotification[]): void {
  localStorage.setItem(NOTIFICATIONS_KEY, JSON.stringify(records));
  for (const listener of listeners) listener();
}

/** Called after every write of the store from this page. */
export function subscribeNotifications(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** A mark counts only when it is present and reads as a date. */
export function isMarkSet(mark: unknown): mark is string {
  return typeof mark === "string" && !Number.isNaN(Date.parse(mark));
}

export const isRead = (record: StoredNotification): boolean => isMarkSet(record.read_at);
export const isDeleted = (record: StoredNotification): boolean => isMarkSet(record.deleted_at);
export const isUnread = (record: StoredNotification): boolean =>
  !isRead(record) && !isDeleted(record);

export type Mark = "read_at" | "deleted_at";

/**
 * Sets `mark` to `now` on the stored records that `pick` chooses, never replacing a mark already
 * set, and rewrites the whole store. Answers how many records were marked.
 */
function markNotifications(
  mark: Mark,
  pick: (record: StoredNotification) => boolean,
  now: Date = new Date(),
): number {
  const stamp = now.toISOString();
  let marked = 0;
  const records = readNotifications().map((record) => {
    if (isMarkSet(record[mark]) || !pick(record)) return record;
    marked += 1;
    return { ...record, [mark]: stamp };
  });
  writeNotifications(records);
  return marked;
}

/** The identity used to compare records: the text of `id`. */
export const notificationKey = (record: StoredNotification): string => String(record.id);

const sameId = (id: number | string) => (record: StoredNotification) =>
  notificationKey(record) === String(id);

export const markRead = (id: number | string): number => markNotifications("read_at", sameId(id));
export const markDeleted = (id: number | string): number =>
  markNotifications("deleted_at", sameId(id));
/** Every stored record of every language that is neither read nor deleted. */
export const markAllRead = (): number => markNotifications("read_at", isUnread);
/** Every stored record of every language not deleted yet. */
export const markAllDeleted = (): number => markNotifications("deleted_at", (r) => !isDeleted(r));
