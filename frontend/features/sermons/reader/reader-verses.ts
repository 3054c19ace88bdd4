// The verses as the reader shows them, and how a typed verse number finds its block.
import type { Verse } from "../queries/sermon-schema";
import type { Reference } from "../queries/concordance";

/**
 * One entry per verse. The sermon's query joins each verse with its concordance rows, so a verse
 * with two rows comes back twice; it is shown once, with the references of every row in order.
 */
export function distinctVerses(verses: readonly Verse[]): Verse[] {
  const byId = new Map<number, Verse>();
  for (const verse of verses) {
    const seen = byId.get(verse.id);
    if (!seen) {
      byId.set(verse.id, verse);
      continue;
    }
    const more = verse.concordances?.concordance ?? [];
    if (more.length === 0) continue;
    const base = seen.concordances ?? { ...verse.concordances!, concordance: [] };
    byId.set(verse.id, {
      ...seen,
      concordances: { ...base, concordance: [...base.concordance, ...more] },
    });
  }
  return [...byId.values()];
}

/** The references of a verse, in order of appearance. */
export function verseReferences(verse: Verse): Reference[] {
  return verse.concordances?.concordance ?? [];
}

/** The integer a text begins with ("12abc" → 12), or NaN when it does not begin with digits. */
export function leadingInteger(text: string): number {
  const digits = /^\s*(\d+)/.exec(text);
  return digits ? Number.parseInt(digits[1]!, 10) : Number.NaN;
}

export type VerseTarget =
  | { kind: "none" }
  | { kind: "top" }
  | { kind: "verse"; index: number }
  | { kind: "beyond"; typed: string };

/**
 * Where a verse number leads: nowhere (empty or not a number), the top of the sermon (verse 1,
 * or a first verse the sermon lacks), a verse block, or past the sermon's last verse. Blocks are
 * found by their number rather than their position, so a sermon that starts at verse 2 still
 * finds each of its verses.
 */
export function verseTarget(verses: readonly Verse[], verseNumber: string): VerseTarget {
  if (verseNumber.trim() === "") return { kind: "none" };
  const wanted = leadingInteger(verseNumber);
  if (Number.isNaN(wanted)) return { kind: "none" };
  const last = verses.reduce((max, v) => Math.max(max, v.number), 0);
  if (verses.length > 0 && wanted > last) return { kind: "beyond", typed: verseNumber };
  if (wanted <= 1) return { kind: "top" };
  const index = verses.findIndex((v) => v.number === wanted);
  return index < 0 ? { kind: "none" } : { kind: "verse", index };
}

/** Whether a verse carries the marked-verse look: its number is `verseNumber`, and above 1. */
export function isMarkedVerse(verse: Verse, verseNumber: string): boolean {
  return verse.number > 1 && String(verse.number) === verseNumber;
}
