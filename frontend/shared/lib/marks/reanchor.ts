// Where a reader's mark belongs once the sermon's text has changed. A mark keeps its quote and a
// little context on either side; the quote decides, the context only chooses between several
// places. A mark whose quote is gone is never dropped: it stays with its quote, unplaced.
import type { Mark } from "../user-store/types";

/** The part of a mark that says where it sits. Offsets are UTF-16, in the verse's plain text. */
export type MarkAnchor = Pick<
  Mark,
  "verse" | "start" | "end" | "quote" | "before" | "after" | "placed"
>;

/** A verse of the sermon as it reads now. */
export interface AnchorVerse {
  number: number;
  text: string;
}

export type AnchorOutcome = "kept" | "moved" | "unplaced";

export interface Reanchored<T extends MarkAnchor> {
  mark: T;
  outcome: AnchorOutcome;
}

/** How many characters of context a mark keeps on each side. */
export const CONTEXT_LENGTH = 64;

/** The context on either side of `start…end` in `text`, as a mark keeps it. */
export function contextAround(
  text: string,
  start: number,
  end: number,
): { before: string; after: string } {
  return {
    before: text.slice(Math.max(0, start - CONTEXT_LENGTH), start),
    after: text.slice(end, end + CONTEXT_LENGTH),
  };
}

function commonSuffix(a: string, b: string): number {
  let n = 0;
  while (n < a.length && n < b.length && a[a.length - 1 - n] === b[b.length - 1 - n]) n += 1;
  return n;
}

function commonPrefix(a: string, b: string): number {
  let n = 0;
  while (n < a.length && n < b.length && a[n] === b[n]) n += 1;
  return n;
}

interface Place {
  verse: number;
  start: number;
  score: number;
}

/** Every place the quote reads in the sermon, scored: context first, then nearness. */
function placesOf(anchor: MarkAnchor, verses: readonly AnchorVerse[]): Place[] {
  const places: Place[] = [];
  for (const verse of verses) {
    for (let at = verse.text.indexOf(anchor.quote); at >= 0;) {
      const end = at + anchor.quote.length;
      const context =
        commonSuffix(verse.text.slice(0, at), anchor.before) +
        commonPrefix(verse.text.slice(end), anchor.after);
      // Context weighs most; between equal contexts the old verse, then the nearer offset wins.
      const sameVerse = verse.number === anchor.verse ? 1 : 0;
      const distance = Math.abs(verse.number - anchor.verse) * 10_000 + Math.abs(at - anchor.start);
      places.push({
        verse: verse.number,
        start: at,
        score: context * 1e9 + sameVerse * 1e8 - distance,
      });
      at = verse.text.indexOf(anchor.quote, at + 1);
    }
  }
  return places;
}

/**
 * The mark placed on the sermon's current text: left as it is when its quote still reads at its
 * range, moved to the best place the quote reads elsewhere (its context refreshed), unplaced when
 * the quote reads nowhere or the sermon is gone (`verses` null). A mark without a quote (a bookmark
 * of a whole verse) stays while its verse exists.
 */
export function reanchor<T extends MarkAnchor>(
  mark: T,
  verses: readonly AnchorVerse[] | null,
): Reanchored<T> {
  const unplaced = (): Reanchored<T> => ({
    mark: mark.placed ? { ...mark, placed: false } : mark,
    outcome: "unplaced",
  });
  if (verses === null) return unplaced();
  const own = verses.find((v) => v.number === mark.verse);
  if (mark.quote === "") {
    return own
      ? { mark: mark.placed ? mark : { ...mark, placed: true }, outcome: "kept" }
      : unplaced();
  }
  if (own && own.text.slice(mark.start, mark.end) === mark.quote) {
    return { mark: mark.placed ? mark : { ...mark, placed: true }, outcome: "kept" };
  }
  const best = placesOf(mark, verses).reduce<Place | undefined>(
    (top, place) => (top === undefined || place.score > top.score ? place : top),
    undefined,
  );
  if (!best) return unplaced();
  const text = verses.find((v) => v.number === best.verse)!.text;
  const end = best.start + mark.quote.length;
  return {
    mark: {
      ...mark,
      verse: best.verse,
      start: best.start,
      end,
      ...contextAround(text, best.start, end),
      placed: true,
    },
    outcome: "moved",
  };
}
