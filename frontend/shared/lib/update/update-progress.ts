// Progress of an update download from the service's events.
import type { UpdateDownloadEvent } from "../bridge/updater";

export interface DownloadTally {
  total: number;
  received: number;
}

/** The tally after one event. */
export function tallyEvent(tally: DownloadTally, event: UpdateDownloadEvent): DownloadTally {
  if (event.event === "Started") return { total: event.data.contentLength ?? 0, received: 0 };
  if (event.event === "Progress")
    return { ...tally, received: tally.received + event.data.chunkLength };
  return tally;
}

/** Whole percent received, or null while the size is unknown (nothing to divide by). */
export function percentOf({ total, received }: DownloadTally): number | null {
  if (!(total > 0)) return null;
  return Math.min(100, Math.max(0, Math.round((received / total) * 100)));
}

/** What the header's bar shows: a fifth full from the start, full from 80 % on. */
export function barValue(progress: number): number {
  return Math.min(100, progress + 20);
}

/** The text an update failure logs: a message as it is, anything else as indented JSON. */
export function errorText(error: unknown): string {
  if (typeof error === "string") return error;
  // An Error serialises as "{}"; its message is what the user needs.
  if (error instanceof Error) return error.message || error.name;
  return JSON.stringify(error, null, 2) ?? String(error);
}
