import { NotificationBell } from "../notifications/notification-bell";
import { headerToolClass } from "../header/header-tool-style";

/** The notifications bell, the header's first tool, in the look of the header's tools. */
export function NotificationSlot() {
  return <NotificationBell className={headerToolClass} />;
}
