// Marks drawn into a verse's stored HTML: over formatting, overlapping, over the search's marks,
// and never letting the content's own markup through unsanitised.
import { describe, expect, it } from "vitest";
import { plainText } from "../../../shared/lib/html/plain-text";
import { mark } from "../../../shared/lib/user-store/testing/sample-mark";
import type { Mark } from "../../../shared/lib/user-store/types";
import { markedHtml } from "../marks/marks";
import { drawMarks, markSpans } from "./paint-marks";

const S = "s";

/** The verse's HTML as the reader puts it on the page (search marks in), marks drawn on it. */
/** The marks as taken on `html`: each quoting the words its range covers there. */
const quoting = (html: string, marks: readonly Mark[]) =>
  marks.map((m) => ({ ...m, quote: plainText(html).slice(m.start, m.end) }));

function paintMarks(html: string, marks: readonly Mark[], search = "", quoted = true): string {
  if (quoted) marks = quoting(html, marks);
  const template = document.createElement("template");
  template.innerHTML = markedHtml(html, search, S);
  drawMarks(template.content, marks);
  return template.innerHTML;
}

/** What each drawn element covers: "text@id" in order; search marks as "text@search". */
function drawn(html: string): string[] {
  const template = document.createElement("template");
  template.innerHTML = html;
  return [...template.content.querySelectorAll("mark")].map(
    (m) => `${m.textContent}@${m.dataset.markId ?? (m.className === S ? "search" : "?")}`,
  );
}

const a = mark({ id: "a", start: 0, end: 10, created: 1 });
const b = mark({ id: "b", start: 5, end: 15, created: 2 });

describe("paintMarks", () => {
  it.each<[string, string, Mark[], string, string[]]>([
    [
      "one mark in plain text",
      "la lumière luit",
      [mark({ id: "a", start: 3, end: 10 })],
      "",
      ["lumière@a"],
    ],
    [
      "a mark across formatting, one element in each text node",
      "<b>Frères et sœurs</b>, ce matin",
      [mark({ id: "a", start: 10, end: 19 })],
      "",
      ["sœurs@a", ", ce@a"],
    ],
    [
      "overlapping marks: the later one over the shared words",
      "0123456789abcdefghij",
      [a, b],
      "",
      ["01234@a", "56789abcde@b"],
    ],
    [
      "the same, made in the other order",
      "0123456789abcdefghij",
      [{ ...a, created: 3 }, b],
      "",
      ["0123456789@a", "abcde@b"],
    ],
    [
      "a bookmark draws nothing",
      "la lumière",
      [mark({ id: "a", kind: "bookmark", start: 0, end: 2 })],
      "",
      [],
    ],
    [
      "a range past the text's end is cut there",
      "court",
      [mark({ id: "a", start: 2, end: 50 })],
      "",
      ["urt@a"],
    ],
    [
      "a mark over the search's marks, drawn inside them where they meet",
      "la lumière luit",
      [mark({ id: "a", start: 0, end: 10 })],
      "lum",
      ["la @a", "lum@search", "lum@a", "ière@a"],
    ],
  ])("%s", (_what, html, marks, search, expected) => {
    expect(drawn(paintMarks(html, marks, search))).toEqual(expected);
  });

  it("draws no mark whose words do not read at its range, nor one left unplaced", () => {
    const html = "Une phrase de plus. la lumière luit";
    const taken = mark({ id: "a", start: 3, end: 10, quote: "lumière" });
    // The text changed under the mark, not yet placed on it again: nothing on other words.
    expect(drawn(paintMarks(html, [taken], "", false))).toEqual([]);
    const moved = { ...taken, start: 23, end: 30 };
    expect(drawn(paintMarks(html, [moved], "", false))).toEqual(["lumière@a"]);
    expect(drawn(paintMarks(html, [{ ...moved, placed: false }], "", false))).toEqual([]);
  });

  it("keeps the text whole and drops active content", () => {
    const html = '<p onclick="x()">foi<script>foi()</script><img src=x onerror="foi()"> vive</p>';
    const painted = paintMarks(html, [mark({ id: "a", start: 0, end: 3 })]);
    expect(painted).not.toMatch(/script|onerror|onclick/);
    const template = document.createElement("template");
    template.innerHTML = painted;
    expect(template.content.textContent).toBe("foi vive");
  });

  it("gives a mark with a note the note's look and each colour its own", () => {
    const painted = paintMarks("un deux", [
      mark({ id: "a", start: 0, end: 2, color: 0, note: "vu" }),
      mark({ id: "b", start: 3, end: 7, color: 3 }),
    ]);
    const template = document.createElement("template");
    template.innerHTML = painted;
    const [first, second] = template.content.querySelectorAll("mark");
    expect(first!.className).toContain("decoration-dotted");
    expect(second!.className).not.toContain("decoration-dotted");
    expect(first!.className).not.toBe(second!.className);
  });
});

describe("markSpans", () => {
  it("joins the pieces of one mark again where nothing lies over them", () => {
    const inner = mark({ id: "in", start: 4, end: 6, created: 1 });
    const outer = mark({ id: "out", start: 0, end: 10, created: 2 });
    expect(markSpans([inner, outer], 20).map((s) => [s.from, s.to, s.mark.id])).toEqual([
      [0, 10, "out"],
    ]);
    expect(
      markSpans([{ ...inner, created: 3 }, outer], 20).map((s) => [s.from, s.to, s.mark.id]),
    ).toEqual([
      [0, 4, "out"],
      [4, 6, "in"],
      [6, 10, "out"],
    ]);
  });
});
