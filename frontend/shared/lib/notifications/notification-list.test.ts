import { describe, expect, it } from "vitest";
import {
  badgeText,
  baseList,
  formatNotificationDate,
  tabRows,
  undeletedCount,
  unreadCount,
  type NotificationTab,
} from "./notification-list";
import type { StoredNotification } from "./notification-store";

const READ = "2026-05-02T00:00:00Z";
const records = [
  { id: 1, content: "<p>Bonjour</p>", web_translation: "fr" },
  { id: 2, content: "<p>Lu</p>", web_translation: "FR", read_at: READ },
  { id: 3, content: "<p>Supprimé</p>", web_translation: "fr,en", deleted_at: READ },
  { id: 4, content: null, web_translation: "fr" },
  { id: 5, content: "<p>Hello</p>", web_translation: "en" },
  { id: 6, content: "<p>Sans langue</p>" },
  { id: 7, content: "<p>Marque illisible</p>", web_translation: "fr", read_at: "demain" },
] as unknown as StoredNotification[];

describe("the panel's list", () => {
  const base = baseList(records, "fr");

  it("takes the records naming the catalogue code, in store order", () => {
    expect(base.map((r) => r.id)).toEqual([1, 2, 3, 4, 7]);
  });

  it("counts unread records, the one without content included, and undeleted ones", () => {
    expect(unreadCount(base)).toBe(3);
    expect(undeletedCount(base)).toBe(4);
  });

  it.each<[NotificationTab, string, number[]]>([
    ["all", "", [1, 2, 7]],
    ["unread", "", [1, 7]],
    ["deleted", "", [3]],
    ["all", "BONJ", [1]],
    ["all", "<p>l", [2]],
    ["deleted", "bonjour", []],
    // Folded as every search: accents and case.
    ["deleted", "SUPPRIME", [3]],
    ["all", "MARQUÉ", [7]],
  ])("tab %s searching %j lists %j", (tab, search, ids) => {
    expect(tabRows(base, tab, search).map((r) => r.id)).toEqual(ids);
  });

  it.each([
    [0, "0"],
    [99, "99"],
    [100, "99+"],
  ])("shows %i as %s on the badge", (count, text) => {
    expect(badgeText(count)).toBe(text);
  });

  it("writes dates in French style, and nothing for a text that is not a date", () => {
    const at = new Date(2026, 4, 1, 9, 5);
    // The joint between date and time varies with the ICU version.
    expect(formatNotificationDate(at.toISOString())).toMatch(/^1 mai 2026(,| à) 09:05$/);
    expect(formatNotificationDate("soon")).toBe("");
    expect(formatNotificationDate(undefined)).toBe("");
  });
});
