// Search marks: every occurrence of the typed text, matched literally and without regard to case,
// wrapped in a highlight. In HTML only text nodes are split, so the markup around them stays whole.
import { sanitizeHtml } from "../../../shared/lib/html/sanitize";

export interface MarkedPart {
  text: string;
  marked: boolean;
}

/** A pattern that finds `search` as typed ("(", "*", "?" match themselves), any case; none for "". */
export function markPattern(search: string): RegExp | undefined {
  if (search === "") return undefined;
  return new RegExp(search.replace(/[.*+?^${}()|[\]\\/]/g, "\\$&"), "giu");
}

/** `text` cut into its marked and unmarked parts, in order; no empty parts. */
export function splitMarks(text: string, search: string): MarkedPart[] {
  const pattern = markPattern(search);
  if (!pattern) return text === "" ? [] : [{ text, marked: false }];
  const parts: MarkedPart[] = [];
  let last = 0;
  for (const match of text.matchAll(pattern)) {
    if (match.index > last) parts.push({ text: text.slice(last, match.index), marked: false });
    parts.push({ text: match[0], marked: true });
    last = match.index + match[0].length;
  }
  if (last < text.length) parts.push({ text: text.slice(last), marked: false });
  return parts;
}

/** A text node and where its own text begins in the text of the whole. */
export interface TextRun {
  node: Text;
  start: number;
}

/**
 * The text under `root` as one string, as it reads (a line break as a space), with where each
 * text node's own text begins in it.
 */
export function textRuns(root: Node): { text: string; runs: TextRun[] } {
  const doc = root.ownerDocument ?? (root as Document);
  const walker = doc.createTreeWalker(root, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
  const runs: TextRun[] = [];
  let text = "";
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (node.nodeType === Node.TEXT_NODE) {
      runs.push({ node: node as Text, start: text.length });
      text += (node as Text).data;
    } else if (node.nodeName === "BR") text += " ";
  }
  return { text, runs };
}

/**
 * Wraps every occurrence of `search` in the text under `root` in `<mark>`s with `className`: an
 * occurrence that spans formatting ("sœurs, ce" across a `</b>`) gets one mark in each text node
 * it covers, so the markup stays whole. Returns the count of occurrences.
 */
export function markTextNodes(root: Node, search: string, className: string): number {
  const pattern = markPattern(search);
  if (!pattern) return 0;
  const { text, runs } = textRuns(root);
  const spans: TextSpan[] = [...text.matchAll(pattern)].map((match) => ({
    from: match.index,
    to: match.index + match[0].length,
  }));
  wrapSpans(runs, spans, () => {
    const mark = (root.ownerDocument ?? (root as Document)).createElement("mark");
    mark.className = className;
    return mark;
  });
  return spans.length;
}

/** A part of the whole text, from `from` up to `to`. */
export interface TextSpan {
  from: number;
  to: number;
}

/**
 * Wraps each of `spans` (in order, not overlapping) in elements `wrapper` makes, one in each
 * text node the span covers, so the markup around them stays whole.
 */
export function wrapSpans<S extends TextSpan>(
  runs: readonly TextRun[],
  spans: readonly S[],
  wrapper: (span: S) => HTMLElement,
): void {
  // For each text node, the parts of it to wrap, in its own offsets.
  const ranges = new Map<Text, [number, number, S][]>();
  for (const span of spans) {
    for (const { node, start } of runs) {
      const end = start + node.data.length;
      if (end <= span.from || start >= span.to) continue;
      const list = ranges.get(node) ?? [];
      list.push([Math.max(span.from, start) - start, Math.min(span.to, end) - start, span]);
      ranges.set(node, list);
    }
  }
  for (const [node, list] of ranges) {
    const doc = node.ownerDocument;
    const replacement = doc.createDocumentFragment();
    let last = 0;
    for (const [from, to, span] of list) {
      if (from > last) replacement.append(doc.createTextNode(node.data.slice(last, from)));
      const mark = wrapper(span);
      mark.textContent = node.data.slice(from, to);
      replacement.append(mark);
      last = to;
    }
    if (last < node.data.length) replacement.append(doc.createTextNode(node.data.slice(last)));
    node.replaceWith(replacement);
  }
}

/** Stored HTML reduced to formatting markup, with the occurrences of `search` marked. */
export function markedHtml(html: string, search: string, className: string): string {
  const clean = sanitizeHtml(html);
  if (search === "") return clean;
  // An inert template: nothing in it loads or runs while it is marked.
  const template = document.createElement("template");
  template.innerHTML = clean;
  if (markTextNodes(template.content, search, className) === 0) return clean;
  return template.innerHTML;
}
