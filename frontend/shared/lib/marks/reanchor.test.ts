import { describe, expect, it } from "vitest";
import { type AnchorVerse, type MarkAnchor, contextAround, reanchor } from "./reanchor";

const VERSE_3 =
  "Il parla longtemps. La lumière brille dans les ténèbres. Et ils ne la reçurent pas.";
const QUOTE = "La lumière brille";

/** A mark on `quote` in verse `verse` of `text`, as it was taken. */
function markOn(text: string, quote: string, verse = 3, occurrence = 0): MarkAnchor {
  let start = text.indexOf(quote);
  for (let i = 0; i < occurrence; i += 1) start = text.indexOf(quote, start + 1);
  const end = start + quote.length;
  return { verse, start, end, quote, ...contextAround(text, start, end), placed: true };
}

const sermon = (...texts: [number, string][]): AnchorVerse[] =>
  texts.map(([number, text]) => ({ number, text }));

const ORIGINAL = sermon([1, "Au commencement."], [2, "Il vint."], [3, VERSE_3], [4, "Fin."]);

describe("reanchor", () => {
  // name, the sermon now, what becomes of the mark, where its quote reads afterwards
  it.each<[string, AnchorVerse[] | null, string, number | null]>([
    ["the same text", ORIGINAL, "kept", 3],
    [
      "a sentence inserted before the quote",
      sermon([3, `Avant tout, une phrase nouvelle. ${VERSE_3}`]),
      "moved",
      3,
    ],
    ["text added after the quote", sermon([3, `${VERSE_3} Encore une phrase.`]), "kept", 3],
    [
      "a word inserted inside the quote",
      sermon([3, VERSE_3.replace("lumière brille", "lumière vraie brille")]),
      "unplaced",
      null,
    ],
    [
      "the verse renumbered",
      sermon([1, "Au commencement."], [2, "Il vint."], [4, VERSE_3]),
      "moved",
      4,
    ],
    [
      "the quote moved to another verse",
      sermon([3, "Autre chose."], [5, `Puis: ${QUOTE}.`]),
      "moved",
      5,
    ],
    ["the sermon removed", null, "unplaced", null],
    ["the verse gone with its quote", sermon([1, "Au commencement."]), "unplaced", null],
  ])("%s: %s", (_name, verses, outcome, verse) => {
    const mark = markOn(VERSE_3, QUOTE);
    const result = reanchor(mark, verses);
    expect(result.outcome).toBe(outcome);
    expect(result.mark.quote).toBe(QUOTE);
    if (verse === null) {
      expect(result.mark.placed).toBe(false);
      // Its old place is kept, to show where it was.
      expect([result.mark.verse, result.mark.start]).toEqual([mark.verse, mark.start]);
      return;
    }
    expect(result.mark.placed).toBe(true);
    expect(result.mark.verse).toBe(verse);
    const text = verses!.find((v) => v.number === verse)!.text;
    expect(text.slice(result.mark.start, result.mark.end)).toBe(QUOTE);
    // A moved mark takes its new surroundings as context; a kept one is left as it was.
    if (outcome === "moved")
      expect(result.mark).toMatchObject(contextAround(text, result.mark.start, result.mark.end));
  });

  it("chooses between two places of the quote by its context, then by nearness", () => {
    const text = "Il dit: la paix. Plus tard il redit: la paix. Puis il partit.";
    const second = markOn(text, "la paix", 3, 1);
    const edited = `Ajouté. ${text}`;
    const moved = reanchor(second, sermon([3, edited])).mark;
    expect(moved.start).toBe(edited.lastIndexOf("la paix"));
    const first = reanchor(markOn(text, "la paix", 3, 0), sermon([3, edited])).mark;
    expect(first.start).toBe(edited.indexOf("la paix"));
    // No context left to tell them apart: the nearer of the two wins.
    const bare = { ...second, before: "", after: "", start: 40 };
    expect(reanchor(bare, sermon([3, edited])).mark.start).toBe(edited.lastIndexOf("la paix"));
  });

  it("places an unplaced mark again once its quote is back, and keeps a bookmark while its verse exists", () => {
    const lost = { ...markOn(VERSE_3, QUOTE), placed: false };
    expect(reanchor(lost, ORIGINAL)).toMatchObject({ outcome: "kept", mark: { placed: true } });
    const bookmark: MarkAnchor = {
      verse: 2,
      start: 0,
      end: 0,
      quote: "",
      before: "",
      after: "",
      placed: true,
    };
    expect(reanchor(bookmark, ORIGINAL).outcome).toBe("kept");
    expect(reanchor(bookmark, sermon([1, "x"])).outcome).toBe("unplaced");
  });

  it("leaves the mark object alone when nothing changes", () => {
    const mark = markOn(VERSE_3, QUOTE);
    expect(reanchor(mark, ORIGINAL).mark).toBe(mark);
  });
});
