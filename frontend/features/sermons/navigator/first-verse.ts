import type { Sermon } from "../queries/sermon-schema";

/** The verse a chosen sermon opens at: its verse numbered 1, else its first verse, else none. */
export function firstVerse(sermon: Pick<Sermon, "verse_number" | "verses">): string {
  if (sermon.verse_number != null && sermon.verse_number !== "") return String(sermon.verse_number);
  const first = sermon.verses?.[0];
  return first ? String(first.number) : "";
}
