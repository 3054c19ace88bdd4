// The short form of a notification shown in its row: the first visible characters of its HTML,
// with the markup around them kept and closed.
import { sanitizeHtml } from "../html/sanitize";

const PREVIEW_LENGTH = 50;
const ELLIPSIS = "...";

// Elements whose content is never shown as text in a row: images and other embedded or active
// content. They are left out whole.
const leftOut = new Set(
  (
    "img picture svg math video audio canvas iframe frame object embed source track map area " +
    "script style template noscript head title link meta"
  ).split(" "),
);

// A web or mail address: never split by the cut.
const address = /(?:[a-z][a-z0-9+.-]*:\/\/|www\.|mailto:)\S|[^\s@]+@[^\s@]+\.[^\s@]/i;

const isSpace = (grapheme: string) => /^\s+$/.test(grapheme);

let segmenter: Intl.Segmenter | undefined;

/** Characters as a reader sees them: a letter with its combining marks or an emoji is one. */
function graphemes(text: string): string[] {
  segmenter ??= new Intl.Segmenter(undefined, { granularity: "grapheme" });
  return Array.from(segmenter.segment(text), (s) => s.segment);
}

interface Walk {
  left: number;
  /** The last character kept was white space (or nothing was kept yet): more of it is not shown. */
  afterSpace: boolean;
  cut: boolean;
}

/** The end (exclusive) of the run of non-space characters around `at`, in `chars`. */
function runEnd(chars: readonly string[], at: number): number {
  let end = at;
  while (end < chars.length && !isSpace(chars[end]!)) end += 1;
  return end;
}

function runStart(chars: readonly string[], at: number): number {
  let start = at;
  while (start > 0 && !isSpace(chars[start - 1]!)) start -= 1;
  return start;
}

/** Copies the visible characters of `text` into `into` while the walk has some left. */
function copyText(text: string, into: Node, walk: Walk): void {
  const chars = graphemes(text);
  let kept = "";
  for (let i = 0; i < chars.length; i += 1) {
    const char = chars[i]!;
    if (isSpace(char)) {
      if (walk.afterSpace) continue;
      if (walk.left === 0) continue; // held back: only shown if more text followed within the limit
      walk.afterSpace = true;
      walk.left -= 1;
      kept += " ";
      continue;
    }
    if (walk.left === 0) {
      // The cut falls here. Inside an address, the rest of the address is kept.
      const start = runStart(chars, i);
      const end = runEnd(chars, i);
      if (start < i && address.test(chars.slice(start, end).join(""))) {
        kept += chars.slice(i, end).join("");
        if (end < chars.length && chars.slice(end).some((c) => !isSpace(c))) {
          walk.cut = true;
        } else {
          // The address ended the text node; whatever follows decides whether this is a cut.
          into.appendChild(into.ownerDocument!.createTextNode(kept));
          walk.afterSpace = false;
          return;
        }
      } else {
        walk.cut = true;
      }
      break;
    }
    walk.afterSpace = false;
    walk.left -= 1;
    kept += char;
  }
  if (kept) into.appendChild(into.ownerDocument!.createTextNode(kept));
}

function copyChildren(from: Node, into: Node, walk: Walk): void {
  for (const child of Array.from(from.childNodes)) {
    if (walk.cut) return;
    if (child.nodeType === Node.TEXT_NODE) {
      copyText(child.textContent ?? "", into, walk);
    } else if (child.nodeType === Node.ELEMENT_NODE) {
      const element = child as Element;
      if (leftOut.has(element.localName)) continue;
      const copy = element.cloneNode(false);
      into.appendChild(copy);
      copyChildren(element, copy, walk);
    }
    // Comments and other nodes show nothing.
  }
}

/**
 * Puts "..." right after the last kept character: elements left empty after it (opened just before
 * the cut) are dropped, so the dots never start a paragraph of their own.
 */
function appendEllipsis(out: Element): void {
  let node: Node = out;
  for (;;) {
    let last = node.lastChild;
    while (last && (last.textContent ?? "").trim() === "") {
      node.removeChild(last);
      last = node.lastChild;
    }
    // The dots go after a link, not into its text.
    if (!last || last.nodeType === Node.TEXT_NODE || (last as Element).localName === "a") break;
    node = last;
  }
  const last = node.lastChild;
  if (last?.nodeType === Node.TEXT_NODE) {
    (last as Text).data = (last as Text).data.replace(/\s+$/, "") + ELLIPSIS;
  } else {
    node.appendChild(node.ownerDocument!.createTextNode(ELLIPSIS));
  }
}

/**
 * The first `length` visible characters of `html` (runs of white space count as one; an entity
 * is one character), with "..." appended when the text was longer. Elements around the kept text
 * stay and are closed; images and other embedded content are left out; a web or mail address is
 * never split. The HTML is sanitised first, so only formatting markup is left to cut.
 */
export function previewHtml(html: string, length: number = PREVIEW_LENGTH): string {
  // A document of its own, never shown: nothing in it loads or runs.
  const doc = new DOMParser().parseFromString(`<body>${sanitizeHtml(html)}</body>`, "text/html");
  const out = doc.createElement("div");
  const walk: Walk = { left: length, afterSpace: true, cut: false };
  copyChildren(doc.body, out, walk);
  if (walk.cut) appendEllipsis(out);
  return out.innerHTML;
}
