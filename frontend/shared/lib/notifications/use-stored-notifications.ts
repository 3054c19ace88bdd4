import { useMemo, useSyncExternalStore } from "react";
import {
  parseNotifications,
  storedNotificationsText,
  subscribeNotifications,
  type StoredNotification,
} from "./notification-store";

/** The stored notifications, read again after every write of the store from this page. */
export function useStoredNotifications(): StoredNotification[] {
  const text = useSyncExternalStore(subscribeNotifications, storedNotificationsText);
  return useMemo(() => parseNotifications(text), [text]);
}
