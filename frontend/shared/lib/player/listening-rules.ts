// When a track starts again, where it resumes; and how often its place is written down while it
// plays, so that a killed program loses no more than a few seconds.

/** A place within this many seconds of the end counts as heard to the end: the track starts over. */
export const RESUME_TAIL_SECONDS = 30;

/**
 * How often the place of a playing track is saved: every 4 s of the track, so a killed program
 * loses no more than that at any speed (at 2× the place is saved every 2 s of the clock).
 */
export const SAVE_EVERY_MS = 4000;

/** The clock's time between two saves at `rate`; never longer than at normal speed. */
export function saveIntervalMs(rate: number): number {
  return SAVE_EVERY_MS / (Number.isFinite(rate) && rate > 1 ? rate : 1);
}

export interface SavedPlace {
  position: number;
  duration: number;
}

/**
 * Where a track resumes, in seconds: its saved place, or its start when there is none, when the
 * place is within the last 30 s (a finished track's place is its end) or cannot be used.
 * `duration` is the loaded file's own; the saved one stands in while the file's is unknown.
 */
export function resumeAt(saved: SavedPlace | null | undefined, duration: number): number {
  if (!saved || !Number.isFinite(saved.position) || saved.position <= 0) return 0;
  const whole = Number.isFinite(duration) && duration > 0 ? duration : saved.duration;
  if (Number.isFinite(whole) && whole > 0 && saved.position >= whole - RESUME_TAIL_SECONDS) {
    return 0;
  }
  return saved.position;
}
