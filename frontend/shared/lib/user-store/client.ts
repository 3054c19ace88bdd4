// The user's own data, kept by the host in its user store: one typed call per operation
// ("plugin:user|<op>"). The host checks every argument; a refusal rejects with its text, which
// belongs in the log, never on screen. Times are milliseconds since the epoch by the host's clock.
import { transport } from "../bridge/transport";
import type {
  History,
  ImportCount,
  JsonValue,
  LastReading,
  ListeningPlace,
  ListeningSummary,
  Mark,
  ReadingPlace,
  ReadMark,
  Step,
  StoreStatus,
} from "./types";

/** The most tracks one `listening_many` call may name; longer lists go in several calls. */
export const TRACKS_PER_CALL = 2000;

function userCall<T>(op: string, args: Record<string, unknown> = {}): Promise<T> {
  return transport().call(`plugin:user|${op}`, args) as Promise<T>;
}

async function done(op: string, args: Record<string, unknown>): Promise<void> {
  await userCall<null>(op, args);
}

/** A notice about the store itself (it was moved aside), answered once and then cleared. */
export function storeStatus(): Promise<StoreStatus> {
  return userCall("status");
}

/** `key` matches [a-z0-9_.-]{1,64}; null when nothing is kept under it. */
export function settingGet<T extends JsonValue = JsonValue>(key: string): Promise<T | null> {
  return userCall("setting_get", { key });
}

/** Any JSON value of at most 16 KB; null deletes the setting. */
export function settingSet(key: string, value: JsonValue): Promise<void> {
  return done("setting_set", { key, value });
}

/** The last verse in view of a sermon; `finished` marks it read (only `readingUnread` clears it). */
export function readingSet(
  lang: string,
  sermon: number,
  verse: number,
  options: { finished?: boolean } = {},
): Promise<void> {
  return done("reading_set", { lang, sermon, verse, ...options });
}

export function readingGet(lang: string, sermon: number): Promise<ReadingPlace | null> {
  return userCall("reading_get", { lang, sermon });
}

/** The sermon of `lang` read most recently. */
export function readingLast(lang: string): Promise<LastReading | null> {
  return userCall("reading_last", { lang });
}

/** Every sermon of `lang` with a reading place, in number order. */
export function readingMarks(lang: string): Promise<ReadMark[]> {
  return userCall("reading_marks", { lang });
}

/** Clears the read mark of the sermon and the heard mark of every recording of it. */
export function readingUnread(lang: string, sermon: number): Promise<void> {
  return done("reading_unread", { lang, sermon });
}

/** Position and duration in seconds; `finished` marks the track heard. */
export function listeningSet(
  track: string,
  position: number,
  duration: number,
  options: { finished?: boolean } = {},
): Promise<void> {
  return done("listening_set", { track, position, duration, ...options });
}

export function listeningGet(track: string): Promise<ListeningPlace | null> {
  return userCall("listening_get", { track });
}

/** The places of those tracks that have one, by track key. */
export async function listeningMany(
  tracks: readonly string[],
): Promise<Record<string, ListeningSummary>> {
  const out: Record<string, ListeningSummary> = {};
  for (let i = 0; i < tracks.length; i += TRACKS_PER_CALL) {
    const part = tracks.slice(i, i + TRACKS_PER_CALL);
    Object.assign(out, await userCall("listening_many", { tracks: part }));
  }
  return out;
}

export function listeningUnheard(track: string): Promise<void> {
  return done("listening_unheard", { track });
}

/** The back/forward history kept from the last run; `{ steps: [], index: -1 }` when none. */
export function historyGet(): Promise<History> {
  return userCall("history_get");
}

/** Each step at most 1 KB as JSON; the host keeps the last 200 (moving `index` with them). */
export function historySet(steps: readonly Step[], index: number): Promise<void> {
  return done("history_set", { steps, index });
}

/** Marks of one language, or of all; newest `updated` first. */
export function marksList(lang?: string): Promise<Mark[]> {
  return userCall("marks_list", lang === undefined ? {} : { lang });
}

/**
 * Adds the mark, or replaces the one with its `id`; answers it as stored. The host stamps
 * `updated` (and `created` of a new mark), so those two may be left out.
 */
export function markPut(
  mark: Omit<Mark, "created" | "updated"> & Partial<Pick<Mark, "created" | "updated">>,
): Promise<Mark> {
  return userCall("mark_put", { mark });
}

/** Whether a mark with that id existed. */
export function markDelete(id: string): Promise<boolean> {
  return userCall("mark_delete", { id });
}

/**
 * Adds the marks as they are (times included), in one transaction; a mark whose id is kept
 * already, or that equals a kept one in everything but id and times, is skipped.
 */
export function marksImport(marks: readonly Mark[]): Promise<ImportCount> {
  return userCall("marks_import", { marks });
}
