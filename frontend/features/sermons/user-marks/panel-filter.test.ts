import { describe, expect, it } from "vitest";
import { mark } from "../../../shared/lib/user-store/testing/sample-mark";
import { filterMarks, markLanguages, NO_FILTER, type MarkFilter } from "./panel-filter";

const MARKS = [
  mark({ id: "fr-old", lang: "fr-fr", sermon: 1, color: 0, quote: "la Lumière", updated: 10 }),
  mark({
    id: "fr-new",
    lang: "fr-fr",
    sermon: 12,
    color: 2,
    quote: "le semeur",
    note: "Relire LUNDI",
    updated: 30,
  }),
  mark({
    id: "en",
    lang: "en-us",
    sermon: 1,
    color: null,
    kind: "bookmark",
    quote: "the light",
    updated: 20,
  }),
  mark({
    id: "ru",
    lang: "ru-ru",
    sermon: 3,
    color: 1,
    quote: "СВЕТ миру",
    updated: 5,
    placed: false,
  }),
];

describe("filterMarks", () => {
  it.each<[string, Partial<MarkFilter>, string[]]>([
    ["nothing asked: every mark, newest first", {}, ["fr-new", "en", "fr-old", "ru"]],
    ["one language", { lang: "fr-fr" }, ["fr-new", "fr-old"]],
    ["one sermon, blanks around the number", { sermon: " 1 " }, ["en", "fr-old"]],
    ["a sermon number is not a prefix", { sermon: "2" }, []],
    ["one colour", { color: 2 }, ["fr-new"]],
    ["colour 0 is a colour, not 'any'", { color: 0 }, ["fr-old"]],
    ["words of the quote, any case", { text: "LUMIÈRE" }, ["fr-old"]],
    ["words of the note", { text: "lundi" }, ["fr-new"]],
    ["words in another script, any case", { text: "свет" }, ["ru"]],
    ["everything at once", { lang: "fr-fr", sermon: "12", color: 2, text: "semeur" }, ["fr-new"]],
    ["words found nowhere", { text: "absent" }, []],
  ])("%s", (_what, filter, ids) => {
    expect(filterMarks(MARKS, { ...NO_FILTER, ...filter }).map((m) => m.id)).toEqual(ids);
  });

  it("lists the unplaced with the rest", () => {
    expect(filterMarks(MARKS, { ...NO_FILTER, lang: "ru-ru" })[0]?.placed).toBe(false);
  });
});

describe("markLanguages", () => {
  it("offers each language once, the current one even without marks", () => {
    expect(markLanguages(MARKS, "es-es")).toEqual(["en-us", "es-es", "fr-fr", "ru-ru"]);
  });
});
