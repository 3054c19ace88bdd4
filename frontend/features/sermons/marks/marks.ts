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

/**
 * The text under `root` as one string, as it reads (a line break as a space), with where each
 * text node's own text begins in it.
 */
export function textRuns(root: Node): { text: string; runs: { node: Text; start: number }[] } {
  const doc = root.ownerDocument ?? (root as Document);
  const walker = doc.createTreeWalker(root, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
  const runs: { node: Text; start: number }[] = [];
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
function markTextNodes(root: Node, search: string, className: string): number {
  const pattern = markPattern(search);
  if (!pattern) return 0;
  const doc = root.ownerDocument ?? (root as Document);
  const { text, runs } = textRuns(root);
  // For each text node, the parts of it to mark, in its own offsets.
  const ranges = new Map<Text, [number, number][]>();
  let count = 0;
  for (const match of text.matchAll(pattern)) {
    const from = match.index;
    const to = from + match[0].length;
    count += 1;
    for (const { node, start } of runs) {
      const end = start + node.data.length;
      if (end <= from || start >= to) continue;
      const list = ranges.get(node) ?? [];
      list.push([Math.max(from, start) - start, Math.min(to, end) - start]);
      ranges.set(node, list);
    }
  }
  for (const [node, list] of ranges) {
    const replacement = doc.createDocumentFragment();
    let last = 0;
    for (const [from, to] of list) {
      if (from > last) replacement.append(doc.createTextNode(node.data.slice(last, from)));
      const mark = doc.createElement("mark");
      mark.className = className;
      mark.textContent = node.data.slice(from, to);
      replacement.append(mark);
      last = to;
    }
    if (last < node.data.length) replacement.append(doc.createTextNode(node.data.slice(last)));
    node.replaceWith(replacement);
  }
  return count;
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
