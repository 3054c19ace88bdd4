/** Holds the place of the notifications bell, the header's first tool, until it is built. */
export function NotificationSlot() {
  return null;
}
