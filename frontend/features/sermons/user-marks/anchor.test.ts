// Anchors read from real DOM selections over verse markup, as the reader renders it: offsets in
// the verse's plain text (the search's reading of it), whatever formatting or marks lie between.
import { describe, expect, it } from "vitest";
import { plainText } from "../../../shared/lib/html/plain-text";
import { mark } from "../../../shared/lib/user-store/testing/sample-mark";
import { anchorInText, anchorOfRange, CONTEXT_LENGTH } from "./anchor";
import { drawMarks } from "./paint-marks";

/** A verse as the reader shows it: its number, then its text in `[data-verse-text]`. */
function verse(html: string): { article: HTMLElement; text: HTMLElement } {
  document.body.innerHTML = `<article data-verse="3"><p><span>3</span> <span data-verse-text>${html}</span></p></article>`;
  const article = document.querySelector<HTMLElement>("article")!;
  return { article, text: article.querySelector<HTMLElement>("[data-verse-text]")! };
}

/** The `n`th text node under `root` (from 0). */
function textNode(root: Node, n: number): Text {
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  let node = walker.nextNode();
  for (let i = 0; i < n; i++) node = walker.nextNode();
  return node as Text;
}

type Point = [node: (text: HTMLElement, article: HTMLElement) => Node, offset: number];

const CASES: [string, string, Point, Point, string, number][] = [
  // what, verse html, selection start, selection end, quote, start offset
  [
    "plain text",
    "la lumière ne fait pas de bruit",
    [(t) => textNode(t, 0), 3],
    [(t) => textNode(t, 0), 10],
    "lumière",
    3,
  ],
  [
    "across formatting",
    "<b>Frères et sœurs</b>, ce matin",
    [(t) => textNode(t, 0), 10],
    [(t) => textNode(t, 1), 5],
    "sœurs, ce",
    10,
  ],
  [
    "across a line break, read as one space",
    "tombée.<br>La lumière",
    [(t) => textNode(t, 0), 0],
    [(t) => textNode(t, 1), 2],
    "tombée. La",
    0,
  ],
  [
    "blank ends left out",
    "un  mot  ici",
    [(t) => textNode(t, 0), 2],
    [(t) => textNode(t, 0), 8],
    "mot",
    4,
  ],
  [
    "started on the verse number: from the text's start",
    "Écoutez bien ce passage",
    [(_t, a) => textNode(a, 0), 0],
    [(t) => textNode(t, 0), 7],
    "Écoutez",
    0,
  ],
  [
    "points between elements rather than in text",
    "<i>souvenez-vous</i> que <b>l'aube</b>",
    [(t) => t, 1],
    [(t) => t, 3],
    "que l'aube",
    14,
  ],
  [
    "characters outside the basic plane count as two",
    "👁 la lumière",
    [(t) => textNode(t, 0), 3],
    [(t) => textNode(t, 0), 5],
    "la",
    3,
  ],
];

describe("anchorOfRange", () => {
  it.each(CASES)(
    "%s",
    (_what, html, [startNode, startOffset], [endNode, endOffset], quote, start) => {
      const { article, text } = verse(html);
      const range = document.createRange();
      range.setStart(startNode(text, article), startOffset);
      range.setEnd(endNode(text, article), endOffset);
      const anchor = anchorOfRange(text, range);
      expect(anchor?.quote).toBe(quote);
      expect(anchor?.start).toBe(start);
      expect(anchor?.end).toBe(start + quote.length);
      // The same offsets in the text the rest of the application reads from the stored verse.
      expect(plainText(html).slice(anchor!.start, anchor!.end)).toBe(quote);
    },
  );

  it("reads the same offsets through marks already drawn in the verse", () => {
    const html = "Écoutez bien ce passage : la <b>lumière</b> ne fait pas de bruit";
    const drawn = mark({ start: 13, end: 32, quote: "ce passage : la lum" });
    const { text } = verse(html);
    drawMarks(text, [drawn]);
    expect(text.querySelectorAll("mark[data-mark-id]")).toHaveLength(2);
    const range = document.createRange();
    range.setStart(textNode(text, 1), 0); // "ce passage : la ", inside the first mark
    range.setEnd(textNode(text, 4), 3); // " ne", after the second
    expect(anchorOfRange(text, range)).toMatchObject({
      start: 13,
      end: 39,
      quote: "ce passage : la lumière ne",
    });
  });

  it("covers nothing when the selection lies outside the verse text", () => {
    const { article, text } = verse("la lumière");
    const range = document.createRange();
    range.selectNodeContents(article.querySelector("span")!);
    expect(anchorOfRange(text, range)).toBeUndefined();
  });
});

describe("anchorInText", () => {
  const long = `${"a".repeat(100)} mot ${"b".repeat(100)}`;
  it.each([
    [
      "context cut at the limit",
      long,
      101,
      104,
      "mot",
      "a".repeat(CONTEXT_LENGTH - 1) + " ",
      " " + "b".repeat(CONTEXT_LENGTH - 1),
    ],
    ["context shorter near the ends", "le mot", 3, 6, "mot", "le ", ""],
    ["ends given backwards", "le mot", 6, 3, "mot", "le ", ""],
  ])("%s", (_what, text, start, end, quote, before, after) => {
    expect(anchorInText(text, start, end)).toEqual({
      start: text.indexOf(quote, Math.min(start, end)),
      end: text.indexOf(quote, Math.min(start, end)) + quote.length,
      quote,
      before,
      after,
    });
  });

  it("is none for blanks only", () => {
    expect(anchorInText("a   b", 1, 4)).toBeUndefined();
  });
});
