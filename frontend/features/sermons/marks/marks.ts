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
 * Wraps every occurrence of `search` in the text nodes under `root` in a `<mark>` with
 * `className`. An occurrence split by an element boundary is left unmarked. Returns the count.
 */
function markTextNodes(root: Node, search: string, className: string): number {
  const pattern = markPattern(search);
  if (!pattern) return 0;
  const doc = root.ownerDocument ?? (root as Document);
  const walker = doc.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const texts: Text[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) texts.push(node as Text);

  let count = 0;
  for (const node of texts) {
    const parts = splitMarks(node.data, search);
    if (!parts.some((part) => part.marked)) continue;
    const replacement = doc.createDocumentFragment();
    for (const part of parts) {
      if (!part.marked) {
        replacement.append(doc.createTextNode(part.text));
        continue;
      }
      const mark = doc.createElement("mark");
      mark.className = className;
      mark.textContent = part.text;
      replacement.append(mark);
      count += 1;
    }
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
