// The sleep timer's choices and its fade: after the time chosen (or at the end of the track) the
// volume falls to nothing over a few seconds and playback pauses.
import { settings } from "../settings/app-settings";

export type SleepChoice = 15 | 30 | 60 | "end";
export const SLEEP_CHOICES: readonly SleepChoice[] = [15, 30, 60, "end"];

/** How long the volume takes to fall before the pause. */
export const FADE_MS = 4000;

const MINUTE_MS = 60_000;

/**
 * How long a minute of the timer lasts: a real minute, unless a developer build was started with
 * a shorter one (docs/settings.md).
 */
export function sleepMinuteMs(): number {
  const given = settings().sleepMinuteMs;
  return typeof given === "number" && Number.isFinite(given) && given > 0 ? given : MINUTE_MS;
}

/** When the fade of a timer of `minutes` set at `now` begins, in the clock's milliseconds. */
export function fadeStartsAt(minutes: number, now: number, minuteMs = sleepMinuteMs()): number {
  return now + Math.max(0, minutes * minuteMs - FADE_MS);
}

/** The volume `fadedMs` into the fade, from `from` down to 0 along an even line. */
export function fadedVolume(from: number, fadedMs: number, fadeMs = FADE_MS): number {
  if (fadedMs <= 0) return from;
  if (fadedMs >= fadeMs) return 0;
  return from * (1 - fadedMs / fadeMs);
}

/** At the end of the track: the fade follows the time left, over its last few seconds. */
export function volumeNearEnd(from: number, secondsLeft: number, fadeMs = FADE_MS): number {
  return fadedVolume(from, fadeMs - secondsLeft * 1000, fadeMs);
}

/** For a choice of minutes set at `setAt`: when its fade begins; undefined for the track's end. */
export function fadeOf(choice: SleepChoice, setAt: number): number | undefined {
  return typeof choice === "number" ? fadeStartsAt(choice, setAt) : undefined;
}

/** The whole minutes (of the timer's minute) until the pause of a fade that begins at `fadesAt`. */
export function minutesLeft(fadesAt: number, now: number, minuteMs = sleepMinuteMs()): number {
  return Math.max(0, Math.ceil((fadesAt + FADE_MS - now) / minuteMs));
}
