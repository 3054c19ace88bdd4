// @vitest-environment node
// Sermons and verses: list, search, one sermon with its verses, and strict validation.
import { afterEach, describe, expect, it, vi } from "vitest";
import { languageDatabase } from "../../../shared/lib/bridge/testing/fixture-databases";
import { installNodeTransport } from "../../../shared/lib/bridge/testing/test-bridge";
import { ValidationError } from "./sermon-schema";
import { listSermons, loadSermon } from "./sermons";
import { TABLE_NAMES as T } from "../../../shared/lib/queries/table-names";
import { countVerses, findVerses } from "./verses";

const transport = installNodeTransport();
afterEach(() => vi.restoreAllMocks());

const SERMONS = `
  INSERT INTO sermons (id, number, chapter, title, sub_title, is_active) VALUES
    (1, 1, 'Tl.1', 'La FOI', 'sous-titre', 1),
    (2, 2, 'Tl.2', 'Espérance', NULL, 1),
    (3, 3, 'Tl.3', 'Foi cachée', NULL, 0),
    (4, 4, 'Tl.4', 'Été', NULL, 1);
  INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
    (10, 1, 1, 'Début', 'Au commencement', '[{"url":"https://x/a.mp3","type":"audio","fileName":"a.mp3","content":"A"}]'),
    (11, 1, 2, NULL, 'La foi vient', '{"url":"x"}'),
    (20, 2, 2, NULL, 'sans verset un', NULL),
    (30, 3, 1, NULL, 'foi cachée', NULL);
  INSERT INTO concordances (num_pred, num_verset, concordance) VALUES (1, 2, 'Voir [Tl.2v2-3] et [Tl.4v 1]');`;

const byNumber = (value: number) => ({ column: "number", value });

describe("listSermons", () => {
  it("lists active sermons in number order with the number of their first verse", async () => {
    languageDatabase(transport(), "fr", SERMONS);
    const result = await listSermons(
      T.sermons,
      "fr-fr",
      { per_page: 500 },
      { column: "number", direction: "ASC" },
    );
    expect(result.data.map((s) => [s.number, s.verse_number])).toEqual([
      [1, 1],
      [2, null],
      [4, null],
    ]);
    expect(result.data[0]).not.toHaveProperty("is_active");
    const [count, page] = transport()
      .callsOf("plugin:sql|select")
      .map((c) => c.args);
    expect(count?.query).toBe(
      "SELECT COUNT(DISTINCT s.id) as total FROM sermons s LEFT JOIN verses v ON v.sermon_id = s.id AND v.number = 1 WHERE s.is_active = ?",
    );
    expect(page?.query).toBe(
      'SELECT s.*, v.number as verse_number FROM sermons s LEFT JOIN verses v ON v.sermon_id = s.id AND v.number = 1 WHERE s.is_active = ?  ORDER BY "number" ASC LIMIT ? OFFSET ?',
    );
    expect(page?.values).toEqual([1, 500, 0]);
  });

  it.each([
    ["foi", [1]],
    ["FOI", [1]],
    ["été", [4]], // case and accents folded in every script
    ["ETE", [4]],
    ["esperance", [2]],
    ["%", [1, 2, 4]],
    ["e_e", [4]],
  ])("searches chapter and title, folded, for %j", async (search, numbers) => {
    languageDatabase(transport(), "fr", SERMONS);
    const result = await listSermons(
      T.sermons,
      "fr-fr",
      { search, per_page: 500 },
      { column: "number", direction: "ASC" },
    );
    expect(result.data.map((s) => s.number)).toEqual(numbers);
    const [count] = transport().callsOf("plugin:sql|select");
    expect(count?.args.query).toBe(
      "SELECT COUNT(DISTINCT s.id) as total FROM sermons s LEFT JOIN verses v ON v.sermon_id = s.id AND v.number = 1 WHERE " +
        "(search_fold(s.chapter) LIKE '%' || search_fold(?) || '%' OR search_fold(s.title) LIKE '%' || search_fold(?) || '%') AND s.is_active = ?",
    );
    expect(count?.args.values).toEqual([search, search, 1]);
  });

  it.each([
    ["no chapter", "UPDATE sermons SET chapter = NULL WHERE id = 2", "chapter"],
    ["no title", "UPDATE sermons SET title = NULL WHERE id = 2", "title"],
    ["a number that is not one", "UPDATE sermons SET number = 'abc' WHERE id = 2", "number"],
  ])("leaves out only an active sermon with %s, naming it once", async (_case, change, field) => {
    languageDatabase(transport(), "fr", `${SERMONS} ${change};`);
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const order = { column: "id", direction: "ASC" } as const;
    for (let i = 0; i < 2; i += 1) {
      const result = await listSermons(T.sermons, "fr-fr", { per_page: 500 }, order);
      expect(result.data.map((s) => s.id)).toEqual([1, 4]);
      expect(result.pagination.meta.total).toBe(3);
    }
    expect(warn.mock.calls).toEqual([[expect.stringMatching(`^sermon 2 left out: ${field}: `)]]);
  });
});

describe("loadSermon", () => {
  it("loads a sermon with its verses, links and parsed concordances", async () => {
    languageDatabase(transport(), "fr", SERMONS);
    const sermon = await loadSermon(T.sermons, "fr-fr", byNumber(1));
    expect(sermon).toMatchObject({
      id: 1,
      number: 1,
      chapter: "Tl.1",
      title: "La FOI",
      sub_title: "sous-titre",
    });
    const [first, second] = sermon.verses;
    expect(first?.verse_links).toEqual([
      { url: "https://x/a.mp3", type: "audio", fileName: "a.mp3", content: "A" },
    ]);
    expect(first?.concordances).toBeUndefined();
    expect(second?.verse_links).toBeNull(); // JSON that is not an array: no links
    expect(second?.concordances).toEqual({
      id: 11,
      num_pred: 1,
      num_verset: 2,
      concordance: [
        { label: "[Tl.2v2-3]", sermon_number: 2, verse_number: 2 },
        { label: "[Tl.4v 1]", sermon_number: 4, verse_number: 1 },
      ],
    });
  });

  it("accepts an empty verse_links text as no links", async () => {
    languageDatabase(
      transport(),
      "fr",
      `${SERMONS} UPDATE verses SET verse_links = '' WHERE id = 10;`,
    );
    const sermon = await loadSermon(T.sermons, "fr-fr", byNumber(1));
    expect(sermon.verses[0]?.verse_links).toBeNull();
  });

  it.each([
    [
      "verse_links that is not JSON",
      "UPDATE verses SET verse_links = 'garbage{' WHERE id = 10",
      "verse 10 shown without verse_links: verse_links: ",
    ],
    [
      "a link without url",
      `UPDATE verses SET verse_links = '[{"url":"","type":"audio","fileName":null,"content":null}]' WHERE id = 10`,
      "verse 10 shown without verse_links: verse_links.0.url: ",
    ],
  ])("shows a verse with %s without its links, naming it once", async (_case, change, named) => {
    languageDatabase(transport(), "fr", `${SERMONS} ${change};`);
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    for (let i = 0; i < 2; i += 1) {
      const sermon = await loadSermon(T.sermons, "fr-fr", byNumber(1));
      expect(sermon.verses.map((v) => [v.id, v.content, v.verse_links])).toEqual([
        [10, "Au commencement", null],
        [11, "La foi vient", null],
      ]);
      expect(sermon.verses[1]?.concordances?.concordance).toHaveLength(2);
    }
    expect(warn.mock.calls).toEqual([[expect.stringMatching(`^${named}`)]]);
  });

  it("shows a verse whose concordance names no verse without its concordances", async () => {
    languageDatabase(
      transport(),
      "fr",
      `${SERMONS} UPDATE concordances SET concordance = '[Tl.2v,3]';`,
    );
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const sermon = await loadSermon(T.sermons, "fr-fr", byNumber(1));
    expect(sermon.verses.map((v) => [v.id, v.concordances ?? null])).toEqual([
      [10, null],
      [11, null],
    ]);
    expect(warn.mock.calls).toEqual([
      [
        expect.stringMatching(
          /^verse 11 shown without concordances: concordances\.concordance\.0\.verse_number/,
        ),
      ],
    ]);
  });

  it("leaves out a verse without content and shows the others", async () => {
    languageDatabase(
      transport(),
      "fr",
      `${SERMONS} UPDATE verses SET content = NULL WHERE id = 10;`,
    );
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const sermon = await loadSermon(T.sermons, "fr-fr", byNumber(1));
    expect(sermon.verses.map((v) => v.id)).toEqual([11]);
    expect(warn.mock.calls).toEqual([[expect.stringMatching(/^verse 10 left out: content: /)]]);
  });

  it("fails as a whole on a sermon without title, as a ValidationError naming the field", async () => {
    languageDatabase(transport(), "fr", `${SERMONS} UPDATE sermons SET title = NULL WHERE id = 1;`);
    const failure = await loadSermon(T.sermons, "fr-fr", byNumber(1)).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(ValidationError);
    expect((failure as ValidationError).message).toMatch(/^Invalid sermon: title/);
    expect((failure as ValidationError).issues[0]?.path).toEqual(["title"]);
  });

  it("names the sermon that does not exist", async () => {
    languageDatabase(transport(), "fr", SERMONS);
    await expect(loadSermon(T.sermons, "fr-fr", byNumber(99))).rejects.toThrow(
      "Model not found for sermons with number = 99",
    );
  });
});

const VERSE_COLUMNS =
  "SELECT v.id, v.sermon_id, v.number, v.title, v.content, v.verse_links, s.is_active, s.number as sermon_number";
// One term's test, on the index's folded columns and on the verse's own.
const FOLDED = (t: string, c: string) =>
  `(${t} LIKE '%' || search_fold(?) || '%' OR ${c} LIKE '%' || search_fold(?) || '%')`;

describe("findVerses", () => {
  it("tries the host's trigram index first and falls back to the plain scan without it", async () => {
    languageDatabase(transport(), "fr", SERMONS);
    const hits = await findVerses(T.verses, "fr-fr", "foi", { column: "id", direction: "DESC" });
    expect(hits.map((h) => [h.id, h.sermon_number])).toEqual([[11, 1]]);
    // The test double has no index: the first query fails and the second answers.
    expect(
      transport()
        .callsOf("plugin:sql|select")
        .map((c) => [c.args.query, c.args.values]),
    ).toEqual([
      [
        `${VERSE_COLUMNS} FROM trigrams.verse_trigrams t INNER JOIN trigrams.verse_folds f ON f.id = t.rowid INNER JOIN verses v ON v.id = t.rowid INNER JOIN sermons s ON v.sermon_id = s.id WHERE verse_trigrams MATCH trigram_match(search_fold(?)) AND s.is_active = 1 AND ${FOLDED("f.title", "f.content")} ORDER BY t.rowid DESC`,
        ["foi", "foi", "foi"],
      ],
      [
        `${VERSE_COLUMNS} FROM verses v INNER JOIN sermons s ON v.sermon_id = s.id WHERE s.is_active = 1 AND ${FOLDED("search_fold(v.title)", "search_fold(v.content)")} ORDER BY v.id DESC`,
        ["foi", "foi"],
      ],
    ]);
  });

  it.each([
    ["fo", false],
    ["f%oi", false],
    ["a_b_c", false],
    ["été", true],
    ["%foi%", true],
    ["世界和", true],
    // Three characters once folded, as the index holds them.
    ["e\u0301t", false],
    ["ﬃ", true],
    ["ßa", true],
    ["fo ab", false],
    ["fo foi", true],
    ['"de la"', true],
  ])("uses the index for %j in id order: %s", async (text, indexed) => {
    languageDatabase(transport(), "fr", SERMONS);
    await findVerses(T.verses, "fr-fr", text, { column: "id", direction: "ASC" });
    const [first] = transport().callsOf("plugin:sql|select");
    expect(String(first?.args.query).includes("trigram_match")).toBe(indexed);
  });

  it("counts the hits and gives them page by page in the same order", async () => {
    languageDatabase(transport(), "fr", "", (db) => {
      db.exec("INSERT INTO sermons (id, number, chapter, title) VALUES (1, 1, 'Tl.1', 'Un')");
      const insert = db.prepare(
        "INSERT INTO verses (id, sermon_id, number, content) VALUES (?, 1, ?, ?)",
      );
      for (let i = 1; i <= 7; i += 1) insert.run(i, i, i % 3 === 0 ? "autre" : `la foi ${i}`);
    });
    const order = { column: "id", direction: "DESC" } as const;
    expect(await countVerses(T.verses, "fr-fr", "foi")).toBe(5);
    const all = (await findVerses(T.verses, "fr-fr", "foi", order)).map((h) => h.id);
    expect(all).toEqual([7, 5, 4, 2, 1]);
    const paged = [];
    for (let offset = 0; offset < 5; offset += 2)
      paged.push(...(await findVerses(T.verses, "fr-fr", "foi", order, { offset, limit: 2 })));
    expect(paged.map((h) => h.id)).toEqual(all);
    expect(await countVerses(T.verses, "fr-fr", "")).toBe(0);
  });

  it("answers an empty search without touching the database", async () => {
    expect(await findVerses(T.verses, "fr-fr", "")).toEqual([]);
    expect(transport().calls).toEqual([]);
  });

  it("refuses an order column verses do not have", async () => {
    languageDatabase(transport(), "fr", SERMONS);
    await expect(
      findVerses(T.verses, "fr-fr", "a", { column: "id; DELETE FROM verses", direction: "ASC" }),
    ).rejects.toThrow(/Unknown column/);
  });
});
