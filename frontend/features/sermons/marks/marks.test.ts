import { describe, expect, it } from "vitest";
import { plainText } from "../../../shared/lib/html/plain-text";
import { markedHtml, splitMarks } from "./marks";

const M = "hl";

describe("splitMarks", () => {
  it.each([
    ["a bracket", "Voir (Tl.3) et (note)", "(", ["Voir ", "[(]", "Tl.3) et ", "[(]", "note)"]],
    ["a star", "a*b ab a**", "*", ["a", "[*]", "b ab a", "[*]", "[*]"]],
    ["a question mark", "Qui? Quoi?", "?", ["Qui", "[?]", " Quoi", "[?]"]],
    ["a dot, not any character", "a.b abc", ".", ["a", "[.]", "b abc"]],
    ["any case", "Foi, FOI et foi", "foi", ["[Foi]", ", ", "[FOI]", " et ", "[foi]"]],
    ["accented letters in any case", "Été et été", "été", ["[Été]", " et ", "[été]"]],
    ["a backslash and a bracket pair", "x\\[1] y", "\\[1]", ["x", "[\\[1]]", " y"]],
    ["nothing typed", "texte", "", ["texte"]],
    ["no occurrence", "texte", "zz", ["texte"]],
    [
      "accents folded, on the original letters",
      "L'École, ecole",
      "ECOLE",
      ["L'", "[École]", ", ", "[ecole]"],
    ],
    ["a decomposed accent whole", "e\u0301te\u0301", "ete", ["[e\u0301te\u0301]"]],
    ["Cyrillic in any case", "Свет, СВЕТ", "свет", ["[Свет]", ", ", "[СВЕТ]"]],
    ["Arabic without its marks", "بِسْمِ ٱللَّهِ", "الله", ["بِسْمِ ", "[ٱللَّهِ]"]],
    [
      "each word of several, overlaps merged",
      "la foi de la loi",
      ["la", "a f", "loi"],
      ["[la f]", "oi de ", "[la]", " ", "[loi]"],
    ],
  ] as [string, string, string | string[], string[]][])(
    "marks %s",
    (_case, text, search, expected) => {
      const shown = splitMarks(text, search).map((p) => (p.marked ? `[${p.text}]` : p.text));
      expect(shown).toEqual(expected);
    },
  );

  it("keeps accents with the exact form", () => {
    const shown = (search: string) =>
      splitMarks("École et ecole", search, "exact").map((p) => (p.marked ? `[${p.text}]` : p.text));
    expect(shown("ÉCOLE")).toEqual(["[École]", " et ecole"]);
    expect(shown("ecole")).toEqual(["École et ", "[ecole]"]);
  });
});

describe("markedHtml", () => {
  it.each([
    [
      "keeps bold and a link whole",
      '<p>La <b>foi</b> vient de <a href="https://ex.org/foi">la foi</a></p>',
      "foi",
      `<p>La <b><mark class="${M}">foi</mark></b> vient de <a href="https://ex.org/foi">la <mark class="${M}">foi</mark></a></p>`,
    ],
    [
      "never marks inside tags or attributes",
      '<span title="bold" lang="bold">un mot</span>',
      "bold",
      '<span title="bold" lang="bold">un mot</span>',
    ],
    [
      "takes markup typed into the field as text",
      "<p>a &lt;b&gt; b</p>",
      "<b>",
      `<p>a <mark class="${M}">&lt;b&gt;</mark> b</p>`,
    ],
    [
      "marks an occurrence across formatting in each part",
      "<p><b>Frères et sœurs</b>, ce matin</p>",
      "sœurs, ce",
      `<p><b>Frères et <mark class="${M}">sœurs</mark></b><mark class="${M}">, ce</mark> matin</p>`,
    ],
    [
      "marks within a word split by formatting, and the occurrences beside it",
      "<p>fo<i>i</i> foi</p>",
      "foi",
      `<p><mark class="${M}">fo</mark><i><mark class="${M}">i</mark></i> <mark class="${M}">foi</mark></p>`,
    ],
    [
      "reads a line break as a space",
      "<p>tombée.<br>La lumière</p>",
      "tombée. la",
      `<p><mark class="${M}">tombée.</mark><br><mark class="${M}">La</mark> lumière</p>`,
    ],
    [
      "drops active content before marking",
      '<p onclick="x()">foi<script>foi()</script><img src=x onerror="foi()"></p>',
      "foi",
      `<p><mark class="${M}">foi</mark></p>`,
    ],
    [
      "marks accented letters for a text typed without accents, across formatting",
      "<p>L'<b>Éco</b>le</p>",
      "ecole",
      `<p>L'<b><mark class="${M}">Éco</mark></b><mark class="${M}">le</mark></p>`,
    ],
  ])("%s", (_case, html, search, expected) => {
    expect(markedHtml(html, search, M)).toBe(expected);
  });
});

describe("plainText", () => {
  it("removes markup and decodes entities without running anything", () => {
    const w = window as unknown as { hit?: boolean };
    expect(
      plainText(
        '<p>L&apos;<b>amour</b> &amp; la &laquo;foi&raquo;<img src=x onerror="window.hit=true"></p>',
      ),
    ).toBe("L'amour & la «foi»");
    expect(plainText("la nuit est tombée.<br>La lumière<br/>reste")).toBe(
      "la nuit est tombée. La lumière reste",
    );
    expect(w.hit).toBeUndefined();
  });
});
