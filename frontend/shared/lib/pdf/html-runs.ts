// Stored HTML (verse text, lyrics) into the styled text runs of a PDF paragraph.
import { sanitizeHtml } from "../html/sanitize";
import type { TextRun } from "./document-model";

type Style = Omit<TextRun, "text">;

const HEADING_SIZE = 14;

function styleOf(element: Element, style: Style): Style {
  switch (element.localName) {
    case "strong":
    case "b":
      return { ...style, bold: true };
    case "em":
    case "i":
      return { ...style, italic: true };
    case "a":
      return { ...style, link: element.getAttribute("href") ?? "#" };
    case "h1":
    case "h2":
    case "h3":
    case "h4":
    case "h5":
    case "h6":
      return { ...style, bold: true, size: HEADING_SIZE };
    default:
      // Any other element leaves its text and no trace of itself.
      return style;
  }
}

function sameStyle(a: Style, b: Style): boolean {
  return a.bold === b.bold && a.italic === b.italic && a.size === b.size && a.link === b.link;
}

function push(runs: TextRun[], text: string, style: Style): void {
  if (text === "") return;
  const last = runs[runs.length - 1];
  if (last && sameStyle(last, style)) {
    last.text += text;
    return;
  }
  const run: TextRun = { text };
  if (style.bold) run.bold = true;
  if (style.italic) run.italic = true;
  if (style.size !== undefined) run.size = style.size;
  if (style.link !== undefined) run.link = style.link;
  runs.push(run);
}

function walk(node: Node, style: Style, runs: TextRun[]): void {
  if (node.nodeType === Node.TEXT_NODE) {
    push(runs, (node as Text).data.replace(/\r\n?/g, "\n"), style);
    return;
  }
  // Comments, processing instructions and document types leave nothing.
  if (node.nodeType !== Node.ELEMENT_NODE && node.nodeType !== Node.DOCUMENT_FRAGMENT_NODE) return;
  const element = node.nodeType === Node.ELEMENT_NODE ? (node as Element) : undefined;
  if (element?.localName === "br") {
    push(runs, "\n", style);
    return;
  }
  const inner = element ? styleOf(element, style) : style;
  for (const child of Array.from(node.childNodes)) walk(child, inner, runs);
}

/**
 * The text of an HTML fragment as runs: bold, italic, links (their address, "#" without one),
 * headings in bold 14 pt, line breaks kept. Only what the reader would show is taken: the markup
 * is cleaned first, so scripts and the like leave nothing and unsafe addresses are dropped.
 */
export function htmlRuns(html: string): TextRun[] {
  const template = document.createElement("template");
  template.innerHTML = sanitizeHtml(html);
  const runs: TextRun[] = [];
  walk(template.content, {}, runs);
  return runs;
}
