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

/** Gives the element its speed, pitch kept, for this source and the ones loaded after it. */
export function applySpeed(element: HTMLMediaElement, speed: number): void {
  element.preservesPitch = true;
  element.defaultPlaybackRate = speed;
  element.playbackRate = speed;
}
