// Verse beside verse: rows by number, gaps where a language lacks a verse, and each language's
// own language tag, direction and name.
import { describe, expect, it } from "vitest";
import type { Verse } from "../queries/sermon-schema";
import { alignVerses } from "./align-verses";
import { columnLanguage } from "./column-language";

const verse = (number: number, id = number): Verse =>
  ({ id, sermon_id: 1, number, content: `v${number}`, verse_links: null }) as Verse;

/** Each row as "number:first/second", "-" for a gap. */
const shape = (first: Verse[], second: Verse[]) =>
  alignVerses(first, second).map(
    (row) => `${row.number}:${row.first?.id ?? "-"}/${row.second?.id ?? "-"}`,
  );

describe("alignVerses", () => {
  it.each([
    ["the same verses", [1, 2, 3], [1, 2, 3], ["1:1/1", "2:2/2", "3:3/3"]],
    ["a verse the second lacks", [1, 2, 3], [1, 3], ["1:1/1", "2:2/-", "3:3/3"]],
    ["a verse the first lacks", [1, 3], [1, 2, 3], ["1:1/1", "2:-/2", "3:3/3"]],
    ["a longer second language", [1], [1, 2], ["1:1/1", "2:-/2"]],
    ["nothing in the second language", [1, 2], [], ["1:1/-", "2:2/-"]],
    ["stored out of order", [3, 1, 2], [2, 1], ["1:1/1", "2:2/2", "3:3/-"]],
  ])("%s", (_, first, second, rows) => {
    expect(
      shape(
        first.map((n) => verse(n)),
        second.map((n) => verse(n)),
      ),
    ).toEqual(rows);
  });

  it("keeps the first language's block index, and a number stored twice once", () => {
    const rows = alignVerses([verse(2), verse(1), verse(2, 22)], [verse(2, 7), verse(2, 8)]);
    expect(rows.map((r) => [r.number, r.firstIndex, r.first?.id, r.second?.id])).toEqual([
      [1, 1, 1, undefined],
      [2, 0, 2, 7],
    ]);
  });
});

describe("columnLanguage", () => {
  it.each([
    ["fr-fr", "fr-FR", "ltr", "Français"],
    ["en-en", "en-EN", "ltr", "English"],
    ["sa-ar", "ar-SA", "rtl", "العربية"],
    ["ir-fa", "fa-IR", "rtl", "فارسی"],
    ["ru-ru", "ru-RU", "ltr", "Русский"],
  ])("%s is %s, %s, named %s", (locale, tag, dir, name) => {
    expect(columnLanguage(locale)).toEqual({ locale, tag, dir, name });
  });
});
