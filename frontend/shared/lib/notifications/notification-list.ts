// What the notification panel lists: the records addressed to the interface language, their
// counts and the rows of each tab.
import { isDeleted, isUnread, type StoredNotification } from "./notification-store";
import { fold } from "../text-fold/text-fold";

export type NotificationTab = "all" | "unread" | "deleted";

export const notificationTabs: readonly NotificationTab[] = ["all", "unread", "deleted"];

/** The stored records whose `web_translation` names the catalogue code, in store order. */
export function baseList(
  records: readonly StoredNotification[],
  catalogueCode: string,
): StoredNotification[] {
  const code = catalogueCode.toLowerCase();
  return records.filter(
    (r) => typeof r.web_translation === "string" && r.web_translation.toLowerCase().includes(code),
  );
}

export function unreadCount(base: readonly StoredNotification[]): number {
  return base.filter(isUnread).length;
}

export function undeletedCount(base: readonly StoredNotification[]): number {
  return base.filter((r) => !isDeleted(r)).length;
}

const inTab: Record<NotificationTab, (record: StoredNotification) => boolean> = {
  all: (r) => !isDeleted(r),
  unread: isUnread,
  deleted: isDeleted,
};

/** The content of a record when it has some to show. */
export function contentOf(record: StoredNotification): string | null {
  return typeof record.content === "string" && record.content !== "" ? record.content : null;
}

/**
 * The rows of `tab`: records with content whose content holds `search`, both folded as searches
 * fold them (case in every script, accents and marks).
 * The search runs over the stored HTML, as typed: no character in it has a special meaning.
 */
export function tabRows(
  base: readonly StoredNotification[],
  tab: NotificationTab,
  search: string,
): StoredNotification[] {
  const term = fold(search);
  return base.filter((r) => {
    const content = contentOf(r);
    return content !== null && inTab[tab](r) && fold(content).includes(term);
  });
}

/** The badge's text: the count, or "99+" above 99. */
export const badgeText = (count: number): string => (count > 99 ? "99+" : String(count));

let dateFormat: Intl.DateTimeFormat | undefined;

/** `updated_at` as day, short month name, year, hour and minute in French style, in every language. */
export function formatNotificationDate(updatedAt: unknown): string {
  if (typeof updatedAt !== "string") return "";
  const time = Date.parse(updatedAt);
  if (Number.isNaN(time)) return "";
  dateFormat ??= new Intl.DateTimeFormat("fr-FR", {
    day: "numeric",
    month: "short",
    year: "numeric",
    hour: "2-digit",
    minute: "2-digit",
  });
  return dateFormat.format(time);
}
