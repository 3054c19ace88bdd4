// Which sermons of a language have been read to their end and which have had their recording
// heard to its end, as the user store says, for the navigator's marks. Asked again whenever the
// navigator's list or the player changes; the reader's own "read" and "Mark as unread" show at
// once.
import { transport, type Transport } from "../../../shared/lib/bridge/transport";
import { listeningMany, readingMarks, readingUnread } from "../../../shared/lib/user-store/client";
import { sermonTrackKey } from "../../../shared/lib/user-store/track-keys";
import type { ListeningSummary } from "../../../shared/lib/user-store/types";

export interface SermonMarks {
  read: ReadonlySet<number>;
  heard: ReadonlySet<number>;
}

/** What a sermon of the list needs for its marks. */
export interface MarkedSermon {
  id: number;
  number: number;
  audio?: string | null;
}

const NO_MARKS: SermonMarks = { read: new Set(), heard: new Set() };
const NOTHING_HEARD: Record<string, ListeningSummary> = {};

export class ReadMarks {
  private readonly marks = new Map<string, SermonMarks>();
  private readonly listeners = new Set<() => void>();
  // Answers of an older request for a language never replace those of a newer one.
  private readonly asked = new Map<string, number>();

  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  of(lang: string): SermonMarks {
    return this.marks.get(lang) ?? NO_MARKS;
  }

  /** Asks the store for the marks of `sermons`, the sermons of `lang` the navigator lists. */
  async refresh(lang: string, sermons: readonly MarkedSermon[]): Promise<void> {
    const request = (this.asked.get(lang) ?? 0) + 1;
    this.asked.set(lang, request);
    const tracks = new Map<string, number>();
    for (const sermon of sermons)
      if (sermon.audio) tracks.set(sermonTrackKey(lang, sermon.number, sermon.id), sermon.number);
    const [rows, places] = await Promise.all([
      readingMarks(lang),
      tracks.size > 0 ? listeningMany([...tracks.keys()]) : Promise.resolve(NOTHING_HEARD),
    ]);
    if (this.asked.get(lang) !== request) return;
    const heard = new Set<number>();
    for (const [track, place] of Object.entries(places)) {
      const number = tracks.get(track);
      if (place.heard && number !== undefined) heard.add(number);
    }
    this.set(lang, { read: new Set(rows.filter((r) => r.read).map((r) => r.sermon)), heard });
  }

  /** The reader has just read `sermon` to its end. */
  markRead(lang: string, sermon: number): void {
    const now = this.of(lang);
    if (now.read.has(sermon)) return;
    this.set(lang, { read: new Set([...now.read, sermon]), heard: now.heard });
  }

  /** Clears the sermon's read mark and the heard marks of its recordings. */
  async markUnread(lang: string, sermon: number): Promise<void> {
    // A list asked for before is answered from before the change.
    this.asked.set(lang, (this.asked.get(lang) ?? 0) + 1);
    await readingUnread(lang, sermon);
    const now = this.of(lang);
    const without = (set: ReadonlySet<number>) => new Set([...set].filter((n) => n !== sermon));
    this.set(lang, { read: without(now.read), heard: without(now.heard) });
  }

  private set(lang: string, marks: SermonMarks): void {
    this.marks.set(lang, marks);
    for (const listener of this.listeners) listener();
  }
}

let shared: { marks: ReadMarks; bridge: Transport } | undefined;

/** The run's one set of marks: one for each bridge installed (the application installs one). */
export function readMarks(): ReadMarks {
  const bridge = transport();
  if (shared?.bridge !== bridge) shared = { marks: new ReadMarks(), bridge };
  return shared.marks;
}
