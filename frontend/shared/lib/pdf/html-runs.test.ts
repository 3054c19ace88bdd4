import { describe, expect, it } from "vitest";
import type { TextRun } from "./document-model";
import { htmlRuns } from "./html-runs";

describe("the HTML-to-PDF text converter", () => {
  const cases: [string, string, TextRun[]][] = [
    ["plain text", "Au commencement", [{ text: "Au commencement" }]],
    [
      "character references are decoded",
      "Le P&egrave;re &amp; l&#39;&Eacute;glise &lt;3",
      [{ text: "Le Père & l'Église <3" }],
    ],
    ["a line feed in text stays a line break", "un\ndeux\r\ntrois", [{ text: "un\ndeux\ntrois" }]],
    [
      "bold, plain, italic, a break and the rest: one paragraph's runs",
      "<b>Frères</b>, écoutez <i>ceci</i><br>et le reste",
      [
        { text: "Frères", bold: true },
        { text: ", écoutez " },
        { text: "ceci", italic: true },
        { text: "\net le reste" },
      ],
    ],
    [
      "strong and em are bold and italic, nested styles add up",
      "<strong>a <em>b</em></strong><em>c</em>",
      [
        { text: "a ", bold: true },
        { text: "b", bold: true, italic: true },
        { text: "c", italic: true },
      ],
    ],
    [
      "a link keeps its address and styles its children",
      'voir <a href="https://example.org/notes">les <b>notes</b></a>.',
      [
        { text: "voir " },
        { text: "les ", link: "https://example.org/notes" },
        { text: "notes", bold: true, link: "https://example.org/notes" },
        { text: "." },
      ],
    ],
    ["a link without an address leads to #", "<a>ici</a>", [{ text: "ici", link: "#" }]],
    [
      "an address that could run code is dropped, the link stays",
      '<a href="javascript:alert(1)">x</a>',
      [{ text: "x", link: "#" }],
    ],
    [
      "headings are bold 14 pt",
      "<h2>Partie</h2>suite",
      [{ text: "Partie", bold: true, size: 14 }, { text: "suite" }],
    ],
    [
      "span, p and unknown elements leave their text only",
      '<p>début <span style="color:red">rouge</span></p><custom-tag>fin</custom-tag>',
      [{ text: "début rougefin" }],
    ],
    [
      "comments and document types leave nothing",
      "<!DOCTYPE html>a<!-- caché -->b",
      [{ text: "ab" }],
    ],
    [
      "scripts, styles and pictures leave nothing",
      "a<script>window.x = 1</script><style>p{}</style><img src=x onerror=alert(1)>b",
      [{ text: "ab" }],
    ],
    ["an empty fragment gives no run", "", []],
  ];

  it.each(cases)("%s", (_name, html, runs) => {
    expect(htmlRuns(html)).toEqual(runs);
  });
});
