// The video player's documented messages between our page and its frame. Messages from the frame
// are outside input: only the event name is read, and only from the player's own frame.

/** Asks the player to report its events to us. */
export const LISTENING = JSON.stringify({ event: "listening", id: 1, channel: "widget" });

export const command = (func: string) => JSON.stringify({ event: "command", func, args: [] });

/** The event name of a player message, or null for anything else. */
export function playerEvent(data: unknown): string | null {
  let message: unknown = data;
  if (typeof data === "string") {
    try {
      message = JSON.parse(data);
    } catch {
      return null;
    }
  }
  if (typeof message !== "object" || message === null) return null;
  const event = (message as { event?: unknown }).event;
  return typeof event === "string" ? event : null;
}
