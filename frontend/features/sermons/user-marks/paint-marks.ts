// The reader's own marks drawn into a verse's text: each highlight or note becomes `<mark
// data-mark-id>` elements over its range of the plain text (one in each text node it covers, so
// the formatting stays whole), over the search's marks where they meet.
import { textRuns } from "../marks/marks";
import { markClass } from "./mark-colours";
import { wrapSpans, type TextSpan } from "./text-spans";
import type { Mark } from "../../../shared/lib/user-store/types";

interface MarkSpan extends TextSpan {
  mark: Mark;
}

/**
 * Marks cut into pieces that do not overlap, in order: where two cover the same words, the one
 * made later is drawn (it was made over the other on purpose).
 */
export function markSpans(marks: readonly Mark[], length: number): MarkSpan[] {
  const drawn = marks.filter((m) => m.kind !== "bookmark" && m.start < m.end && m.start < length);
  const cuts = [...new Set(drawn.flatMap((m) => [m.start, Math.min(m.end, length)]))];
  cuts.sort((a, b) => a - b);
  const spans: MarkSpan[] = [];
  for (let i = 0; i + 1 < cuts.length; i++) {
    const from = cuts[i]!;
    const to = cuts[i + 1]!;
    let top: Mark | undefined;
    for (const m of drawn)
      if (m.start <= from && m.end >= to && (!top || m.created >= top.created)) top = m;
    if (!top) continue;
    const previous = spans.at(-1);
    if (previous && previous.mark === top && previous.to === from) previous.to = to;
    else spans.push({ from, to, mark: top });
  }
  return spans;
}

/** Draws `marks` into the text under `root`. */
export function drawMarks(root: Node, marks: readonly Mark[]): void {
  const doc = root.ownerDocument ?? (root as Document);
  const { text, runs } = textRuns(root);
  // Only where the marked words still read: a text just replaced shows no mark on other words
  // until the marks have been placed on it.
  const placed = marks.filter((m) => m.placed && text.slice(m.start, m.end) === m.quote);
  wrapSpans(runs, markSpans(placed, text.length), ({ mark }) => {
    const element = doc.createElement("mark");
    element.setAttribute("class", markClass(mark.color, (mark.note ?? "") !== ""));
    element.setAttribute("data-mark-id", mark.id);
    return element;
  });
}
