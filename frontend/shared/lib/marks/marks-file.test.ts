import { describe, expect, it } from "vitest";
import { type MarkRecord, MarksFileError, marksFileText, readMarksFile } from "./marks-file";
import { marksMarkdown } from "./marks-markdown";

const HIGHLIGHT: MarkRecord = {
  id: "0b8f2c5e-5f2b-4a55-9d7e-1f0d7f5d8a01",
  kind: "highlight",
  lang: "fr-fr",
  sermon: 1,
  verse: 3,
  start: 20,
  end: 37,
  quote: "La lumière brille",
  before: "Il parla longtemps. ",
  after: " dans les ténèbres.",
  color: 2,
  note: "À relire *souvent*\navec [les autres]",
  placed: true,
  created: 1_767_225_600_000,
  updated: 1_767_225_700_000,
};
const BOOKMARK: MarkRecord = {
  ...HIGHLIGHT,
  id: "b2",
  kind: "bookmark",
  lang: "ru-ru",
  sermon: 12,
  verse: 8,
  start: 0,
  end: 0,
  quote: "",
  before: "",
  after: "",
  color: null,
  note: null,
};
const LOST: MarkRecord = { ...HIGHLIGHT, id: "l3", verse: 9, placed: false, note: null };

describe("the marks file", () => {
  it("reads back exactly the marks it was written from, with its format and version", () => {
    const text = marksFileText([HIGHLIGHT, BOOKMARK, LOST], new Date(Date.UTC(2027, 0, 3)));
    expect(JSON.parse(text)).toMatchObject({
      format: "zevozad-tolmar-marks",
      version: 1,
      exported: "2027-01-03T00:00:00.000Z",
    });
    expect(readMarksFile(text)).toEqual([HIGHLIGHT, BOOKMARK, LOST]);
  });

  it.each<[string, string, MarksFileError["reason"]]>([
    ["not JSON", "{ marks: [", "not_json"],
    ["another program's JSON", JSON.stringify({ marks: [] }), "not_marks"],
    [
      "a later version",
      JSON.stringify({ format: "zevozad-tolmar-marks", version: 2, marks: [] }),
      "newer_version",
    ],
    [
      "a mark with a colour out of range",
      JSON.stringify({
        format: "zevozad-tolmar-marks",
        version: 1,
        exported: "x",
        marks: [{ ...HIGHLIGHT, color: 7 }],
      }),
      "not_marks",
    ],
    [
      "a mark without its quote",
      JSON.stringify({
        format: "zevozad-tolmar-marks",
        version: 1,
        exported: "x",
        marks: [{ ...HIGHLIGHT, quote: undefined }],
      }),
      "not_marks",
    ],
  ])("refuses %s as a whole", (_name, text, reason) => {
    const failure = (() => {
      try {
        readMarksFile(text);
      } catch (error) {
        return error;
      }
      return undefined;
    })();
    expect(failure).toBeInstanceOf(MarksFileError);
    expect((failure as MarksFileError).reason).toBe(reason);
  });
});

describe("the marks as Markdown", () => {
  it("groups by language and sermon in reading order, escapes Markdown and says what is unplaced", () => {
    const text = marksMarkdown([LOST, BOOKMARK, HIGHLIGHT], {
      language: (lang) => ({ "fr-fr": "Français", "ru-ru": "Русский" })[lang] ?? lang,
      sermon: (lang, n) => (lang === "fr-fr" && n === 1 ? "Lumière (Tl.1)" : null),
      verse: (n) => `v.${n}`,
      unplaced: "introuvable",
      bookmark: "signet",
    });
    expect(text).toBe(
      [
        "# Français",
        "",
        "## Lumière (Tl.1)",
        "",
        "**v.3**",
        "",
        "> La lumière brille",
        "",
        "À relire \\*souvent\\*\navec \\[les autres\\]",
        "",
        "**v.9 (introuvable)**",
        "",
        "> La lumière brille",
        "",
        "# Русский",
        "",
        "## 12",
        "",
        "**v.8** · signet",
        "",
      ].join("\n"),
    );
  });
});
