// The verses a tag names and the excerpt a preview card shows.
import { describe, expect, it } from "vitest";
import type { Verse } from "../queries/sermon-schema";
import { previewExcerpt, PREVIEW_LIMIT, truncatedHtml } from "./preview-excerpt";
import { referencedVerses } from "./reference-verses";

const verse = (number: number, content: string): Verse =>
  ({ id: number, sermon_id: 1, number, content, verse_links: null }) as Verse;

/** The text a reader sees in an excerpt. */
function shownText(html: string): string {
  const template = document.createElement("template");
  template.innerHTML = html;
  return template.content.textContent ?? "";
}

describe("referencedVerses", () => {
  it.each([
    ["[Tl.3v5]", [5]],
    ["[Tl.12v3-5, 7]", [3, 4, 5, 7]],
    ["[Tl.4v 10]", [10]],
    ["[Tl.2v1, 3-4]", [1, 3, 4]],
    ["[Tl.2v4, 4-5]", [4, 5]],
    ["[Tl.2v5-3]", [5]],
    ["[Tl.2v1-900]", [1]],
    ["[Tl.2v,3]", [3]],
    ["[Tl.4]", []],
  ])("%s names %j", (label, numbers) => {
    expect(referencedVerses(label)).toEqual(numbers);
  });
});

describe("truncatedHtml", () => {
  const long = "mot ".repeat(150).trim();
  it.each([
    ["short text stays whole", "Une lampe <b>posée</b>.", 400, "Une lampe <b>posée</b>."],
    ["a cut falls on a space, the markup stays closed", "<b>un deux</b> trois", 6, "<b>un</b>…"],
    [
      "a cut inside an element drops what follows it",
      "a <i>bcdefgh</i> <b>ij</b>",
      5,
      "a <i>bcd</i>…",
    ],
    ["the cut is exact at the limit", "abcdef", 6, "abcdef"],
  ])("%s", (_, html, limit, expected) => {
    expect(truncatedHtml(html, limit)).toBe(expected);
  });

  it("keeps about the limit's worth of text and ends with the ellipsis", () => {
    const text = shownText(truncatedHtml(long));
    expect(text.endsWith("…")).toBe(true);
    expect(text.length).toBeLessThanOrEqual(PREVIEW_LIMIT + 1);
    expect(text.length).toBeGreaterThan(PREVIEW_LIMIT - 30);
    expect(text).not.toMatch(/\bmo…$|\bm…$/);
  });
});

describe("previewExcerpt", () => {
  it("numbers each verse, keeps formatting and search marks, drops scripts and handlers", () => {
    const html = previewExcerpt(
      [
        verse(3, "La <b>lumière</b> ne fait pas de bruit.<script>alert(1)</script>"),
        verse(4, 'Tout le monde <img src=x onerror="alert(2)">la voit.'),
      ],
      "lumière",
      "found",
    );
    expect(html).toBe(
      '<b>3</b> La <b><mark class="found">lumière</mark></b> ne fait pas de bruit. ' +
        "<b>4</b> Tout le monde la voit.",
    );
  });
});
