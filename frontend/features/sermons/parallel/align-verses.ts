// Two languages' verses side by side: one row per verse number, in ascending order; a verse one
// language lacks leaves its side of the row empty.
import type { Verse } from "../queries/sermon-schema";

export interface AlignedRow {
  number: number;
  first?: Verse;
  /** Position of `first` among the first language's verses (its block's index). */
  firstIndex?: number;
  second?: Verse;
}

export function alignVerses(first: readonly Verse[], second: readonly Verse[]): AlignedRow[] {
  const rows = new Map<number, AlignedRow>();
  const row = (number: number) => {
    let found = rows.get(number);
    if (!found) rows.set(number, (found = { number }));
    return found;
  };
  first.forEach((verse, index) => {
    const target = row(verse.number);
    // A number stored twice shows its first verse; the other would have no row of its own.
    if (target.first) return;
    target.first = verse;
    target.firstIndex = index;
  });
  for (const verse of second) {
    const target = row(verse.number);
    if (!target.second) target.second = verse;
  }
  return [...rows.values()].sort((a, b) => a.number - b.number);
}
