// The playback speeds offered, and how a stored speed is read back.

export const SPEEDS = [0.75, 1, 1.25, 1.5, 1.75, 2] as const;
export type Speed = (typeof SPEEDS)[number];

/** The user store's setting that keeps the chosen speed. */
export const SPEED_SETTING = "player.speed";

/** A stored value as one of the offered speeds; normal speed for anything else. */
export function speedOf(value: unknown): Speed {
  return SPEEDS.find((speed) => speed === value) ?? 1;
}

/** "1.25×" in the digits and separator of `locale`. */
export function speedLabel(speed: number, locale: string): string {
  return `${new Intl.NumberFormat(locale, { maximumFractionDigits: 2 }).format(speed)}×`;
}

/**
 * Gives the element's current source its speed, pitch kept. The default rate stays 1: WebKitGTK's
 * page process crashes when a new source loads with another default rate (measured on 2.50, at
 * each change of track), so each source is given its speed once its length is known.
 */
export function applySpeed(element: HTMLMediaElement, speed: number): void {
  // Only what differs is set: each setting reaches the media pipeline, which stalls more often
  // when touched while it starts.
  if (!element.preservesPitch) element.preservesPitch = true;
  if (element.playbackRate !== speed) element.playbackRate = speed;
}
