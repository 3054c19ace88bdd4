// What the user store keeps and answers; the host checks every argument against these shapes.
import type { JsonValue } from "../bridge/transport";

export type { JsonValue };

export type MarkKind = "highlight" | "note" | "bookmark";
export type MarkColor = 0 | 1 | 2 | 3;

/**
 * A highlight, note or bookmark, anchored so it can be found again in a changed text: the
 * sermon and verse numbers, the range in the verse's plain text (UTF-16 offsets) and the quoted
 * words with up to 64 characters of context each side.
 */
export interface Mark {
  /** A uuid made by the page. */
  id: string;
  kind: MarkKind;
  lang: string;
  sermon: number;
  verse: number;
  start: number;
  end: number;
  quote: string;
  before: string;
  after: string;
  color: MarkColor | null;
  note: string | null;
  /** False when the quote could not be found after a content update: kept, listed, never dropped. */
  placed: boolean;
  created: number;
  updated: number;
}

/** One place of the back/forward history: a JSON object of at most 1 KB. */
export type Step = { [key: string]: JsonValue };

export interface History {
  steps: Step[];
  /** The current step; -1 when there is none. */
  index: number;
}

export interface StoreNotice {
  /** The store could not be read and was moved aside under `file`; a new one was started. */
  kind: "moved_aside";
  file: string;
}

export interface StoreStatus {
  notice: StoreNotice | null;
}

export interface ReadingPlace {
  verse: number;
  read: boolean;
  updated: number;
}

export interface LastReading {
  sermon: number;
  verse: number;
  updated: number;
}

export interface ReadMark {
  sermon: number;
  read: boolean;
}

export interface ListeningPlace {
  /** Seconds. */
  position: number;
  /** Seconds. */
  duration: number;
  heard: boolean;
  updated: number;
}

export type ListeningSummary = Omit<ListeningPlace, "updated">;

export interface ImportCount {
  added: number;
  skipped: number;
}
