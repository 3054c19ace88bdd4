// A verse's stored HTML with the reader's own marks drawn in: each highlight or note becomes
// `<mark data-mark-id>` elements over its range of the plain text (one in each text node it
// covers, so the formatting stays whole); the search's marks then go on top.
import { sanitizeHtml } from "../../../shared/lib/html/sanitize";
import { markTextNodes, textRuns, wrapSpans, type TextSpan } from "../marks/marks";
import { markClass } from "./mark-colours";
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

/** `html` sanitised, with `marks` drawn in and the occurrences of `search` marked. */
export function paintMarks(
  html: string,
  marks: readonly Mark[],
  search: string,
  searchClass: string,
): string {
  const template = document.createElement("template");
  template.innerHTML = sanitizeHtml(html);
  const root = template.content;
  const { text, runs } = textRuns(root);
  // Only where the marked words still read: a text just replaced shows no mark on other words
  // until the marks have been placed on it.
  const placed = marks.filter((m) => m.placed && text.slice(m.start, m.end) === m.quote);
  wrapSpans(runs, markSpans(placed, text.length), ({ mark }) => {
    const element = root.ownerDocument.createElement("mark");
    element.className = markClass(mark.color, (mark.note ?? "") !== "");
    element.dataset.markId = mark.id;
    return element;
  });
  markTextNodes(root, search, searchClass);
  return template.innerHTML;
}
