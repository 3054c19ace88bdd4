// Where a mark stands in a verse: UTF-16 offsets in the verse's plain text (its text nodes in
// order, a line break read as one space, as the search reads it), the words marked, and up to 64
// characters on either side, by which the mark can be found again once the text changes.
import { textRuns } from "../marks/marks";

export const CONTEXT_LENGTH = 64;

export interface Anchor {
  start: number;
  end: number;
  quote: string;
  before: string;
  after: string;
}

/** The anchor of `start`..`end` in `text`, its ends moved inwards past blanks; none when empty. */
export function anchorInText(text: string, start: number, end: number): Anchor | undefined {
  let from = Math.max(0, Math.min(start, end));
  let to = Math.min(text.length, Math.max(start, end));
  while (from < to && /\s/u.test(text[from]!)) from += 1;
  while (to > from && /\s/u.test(text[to - 1]!)) to -= 1;
  if (from === to) return undefined;
  return {
    start: from,
    end: to,
    quote: text.slice(from, to),
    before: text.slice(Math.max(0, from - CONTEXT_LENGTH), from),
    after: text.slice(to, to + CONTEXT_LENGTH),
  };
}

/** Where the point (`node`, `offset`) falls in the plain text under `root`. */
export function textOffset(root: Node, node: Node, offset: number): number {
  const doc = root.ownerDocument ?? (root as Document);
  const point = doc.createRange();
  point.setStart(node, offset);
  const walker = doc.createTreeWalker(root, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
  let total = 0;
  for (let next = walker.nextNode(); next; next = walker.nextNode()) {
    if (next === node && next.nodeType === Node.TEXT_NODE) return total + offset;
    const isText = next.nodeType === Node.TEXT_NODE;
    if (!isText && next.nodeName !== "BR") continue;
    // Everything from here on lies after the point.
    if (point.comparePoint(next, 0) > 0) return total;
    total += isText ? (next as Text).data.length : 1;
  }
  return total;
}

/**
 * The anchor of what `range` covers of the verse text under `root`, the part outside it left
 * out; none when it covers nothing of it.
 */
export function anchorOfRange(root: Element, range: Range): Anchor | undefined {
  const doc = root.ownerDocument;
  const whole = doc.createRange();
  whole.selectNodeContents(root);
  if (!range.intersectsNode(root)) return undefined;
  const { text } = textRuns(root);
  const startsInside = whole.comparePoint(range.startContainer, range.startOffset) === 0;
  const endsInside = whole.comparePoint(range.endContainer, range.endOffset) === 0;
  const start = startsInside ? textOffset(root, range.startContainer, range.startOffset) : 0;
  const end = endsInside ? textOffset(root, range.endContainer, range.endOffset) : text.length;
  return anchorInText(text, start, end);
}
