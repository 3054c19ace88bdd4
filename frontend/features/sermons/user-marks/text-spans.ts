// Parts of a verse's text wrapped in elements of their own, one in each text node a part covers,
// so the markup around them stays whole.

/** A text node and where its own text begins in the text of the whole. */
export interface TextRun {
  node: Text;
  start: number;
}

/** A part of the whole text, from `from` up to `to`. */
export interface TextSpan {
  from: number;
  to: number;
}

/** Wraps each of `spans` (in order, not overlapping) in elements that `wrapper` makes. */
export function wrapSpans<S extends TextSpan>(
  runs: readonly TextRun[],
  spans: readonly S[],
  wrapper: (span: S) => HTMLElement,
): void {
  // For each text node, the parts of it to wrap, in its own offsets.
  const parts = new Map<Text, [number, number, S][]>();
  for (const span of spans) {
    for (const { node, start } of runs) {
      const end = start + node.data.length;
      if (end <= span.from || start >= span.to) continue;
      const list = parts.get(node) ?? [];
      list.push([Math.max(span.from, start) - start, Math.min(span.to, end) - start, span]);
      parts.set(node, list);
    }
  }
  for (const [node, list] of parts) {
    const doc = node.ownerDocument;
    const replacement = doc.createDocumentFragment();
    let last = 0;
    for (const [from, to, span] of list) {
      if (from > last) replacement.append(doc.createTextNode(node.data.slice(last, from)));
      const element = wrapper(span);
      element.textContent = node.data.slice(from, to);
      replacement.append(element);
      last = to;
    }
    if (last < node.data.length) replacement.append(doc.createTextNode(node.data.slice(last)));
    node.replaceWith(replacement);
  }
}
