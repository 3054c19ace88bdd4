// @vitest-environment node
// The verse search's terms and folding, in real SQLite files: the hits of words, phrases and the
// exact-accents form; the same hits through an index of the host's format as without it; and, for
// ASCII text, the exact form of one word gives the hits of a plain LIKE.
import Database from "better-sqlite3";
import { describe, expect, it } from "vitest";
import { languageDatabase } from "../../../shared/lib/bridge/testing/fixture-databases";
import { registerSqlFunctions } from "../../../shared/lib/bridge/testing/node-sql-functions";
import { installNodeTransport } from "../../../shared/lib/bridge/testing/test-bridge";
import { TABLE_NAMES as T } from "../../../shared/lib/queries/table-names";
import { countVerses, findVerses } from "./verses";

const transport = installNodeTransport();

const ROWS = `
  INSERT INTO sermons (id, number, chapter, title, is_active) VALUES
    (1, 1, 'Tl.1', 'Un', 1), (2, 2, 'Tl.2', 'Deux', 1), (3, 3, 'Tl.3', 'Caché', 0);
  INSERT INTO verses (id, sermon_id, number, title, content) VALUES
    (1, 1, 1, NULL, 'Свет пришёл в мир'),
    (2, 1, 2, 'СВЕТ', 'и тьма не объяла его'),
    (3, 1, 3, NULL, 'L''<b>École</b> de la foi'),
    (4, 1, 4, NULL, 'une ecole, un élève et la FOI'),
    (5, 2, 1, NULL, 'بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ'),
    (6, 2, 2, NULL, 'la foi de la parole'),
    (7, 2, 3, 'Straße', 'ΟΔΟΣ'),
    (8, 2, 4, NULL, '100 % de la vérité'),
    (9, 3, 1, NULL, 'École cachée');`;

const ORDER = { column: "id", direction: "DESC" } as const;

/** The verse search's query, run on its own connection with an index of the host's format. */
function indexedHits(file: string, query: string, values: unknown[]): number[] {
  const db = new Database(file);
  try {
    registerSqlFunctions(db);
    db.exec(`ATTACH ':memory:' AS trigrams;
      CREATE VIRTUAL TABLE trigrams.verse_trigrams USING fts5(body, content='', detail=none,
        tokenize='trigram');
      INSERT INTO trigrams.verse_trigrams(rowid, body) SELECT id,
        coalesce(search_fold(title), '') || char(10) || coalesce(search_fold(content), '') FROM verses;
      CREATE TABLE trigrams.verse_folds(id INTEGER PRIMARY KEY, title TEXT, content TEXT,
        title_exact TEXT, content_exact TEXT);
      INSERT INTO trigrams.verse_folds SELECT id, search_fold(title), search_fold(content),
        nullif(case_fold(title), search_fold(title)),
        nullif(case_fold(content), search_fold(content)) FROM verses;`);
    return (db.prepare(query).all(...values) as { id: number }[]).map((r) => r.id);
  } finally {
    db.close();
  }
}

/** The hits without the index, and the same query through it (the first one the page tried). */
async function bothWays(file: string, typed: string, exact: boolean) {
  const plain = (await findVerses(T.verses, "fr-fr", typed, ORDER, undefined, { exact })).map(
    (h) => h.id,
  );
  const [first] = transport().callsOf("plugin:sql|select");
  const query = String(first?.args.query);
  const indexed = query.includes("verse_trigrams")
    ? indexedHits(file, query, first?.args.values as unknown[])
    : plain;
  return { plain, indexed, query, values: first?.args.values };
}

describe("verse search terms", () => {
  it.each([
    // Case in every script.
    ["Свет", false, [2, 1]],
    ["свет", false, [2, 1]],
    ["СВЕТ", true, [2, 1]],
    // Accents and marks folded by default, kept with the exact form.
    ["ecole", false, [4, 3]],
    ["ecole", true, [4]],
    ["école", true, [3]],
    ["ÉCOLE", false, [4, 3]],
    ["eleve", false, [4]],
    ["بسم الله", false, [5]],
    ["بِسْمِ", true, [5]],
    ["بسم", true, []],
    ["strasse", false, [7]],
    ["οδος", false, [7]],
    // Words: all of them, in any order; a phrase in quotes as written.
    ["foi la", false, [6, 4, 3]],
    ['"la foi"', false, [6, 4, 3]],
    ['"foi la"', false, []],
    ['"de la" foi', false, [6, 3]],
    ['"foi de la"', false, [6]],
    ["foi zzz", false, []],
    // LIKE wildcards keep their meaning; quotes and other signs are only text.
    ["%", false, [8, 7, 6, 5, 4, 3, 2, 1]],
    ["100 %", false, [8]],
    ['"100 %"', false, [8]],
    ["f_i", false, [6, 4, 3]],
    ["l'<b>", false, [3]],
    ['"', false, []],
    ["   ", false, []],
  ])("%j (exact %s) finds %j, with the index as without", async (typed, exact, ids) => {
    const file = languageDatabase(transport(), "fr", ROWS);
    const { plain, indexed } = await bothWays(file, typed, exact);
    expect(plain).toEqual(ids);
    expect(indexed).toEqual(ids);
    transport().calls.length = 0;
    expect(await countVerses(T.verses, "fr-fr", typed, { exact })).toBe(ids.length);
  });

  it("binds every term and never puts typed text into the query", async () => {
    const file = languageDatabase(transport(), "fr", ROWS);
    const typed = `foi' OR 1=1 -- "la ) ; DROP TABLE verses"`;
    const { query, values, plain } = await bothWays(file, typed, true);
    for (const piece of ["foi'", "1=1", "DROP", "--"]) expect(query).not.toContain(piece);
    expect(values).toEqual([
      ...["foi'", "OR", "1=1", "--", "la ) ; DROP TABLE verses"],
      ...["foi'", "foi'", "OR", "OR", "1=1", "1=1", "--", "--"],
      ...["la ) ; DROP TABLE verses", "la ) ; DROP TABLE verses"],
    ]);
    expect(query).toContain("coalesce(f.content_exact, f.content) LIKE '%' || case_fold(?) || '%'");
    expect(plain).toEqual([]);
  });
});

describe("the exact form of one word in ASCII text", () => {
  const words = ["the", "LIGHT", "Ligh", "dark", "ness", "in", "a", "%", "o_e", "x", "Word", "e"];
  const texts = [
    "In the beginning was the Word",
    "And the LIGHT shineth in darkness",
    "and the darkness comprehended it not",
    "There was a man sent from God",
    "The same came for a witness, to bear witness of the Light",
    "He was not that Light, but was sent to bear witness of that Light. 100% so",
    "That was the true light, which lighteth every man that cometh into the world",
  ];

  it("finds what a plain LIKE finds, in the same order, with the index as without", async () => {
    const file = languageDatabase(transport(), "fr", "", (db) => {
      db.exec("INSERT INTO sermons (id, number, chapter, title) VALUES (1, 1, 'Tl.1', 'One')");
      const insert = db.prepare(
        "INSERT INTO verses (id, sermon_id, number, title, content) VALUES (?, 1, ?, ?, ?)",
      );
      texts.forEach((text, i) => insert.run(i + 1, i + 1, i % 3 === 0 ? "Heading" : null, text));
    });
    const like = new Database(file);
    const likeHits = like.prepare(
      "SELECT v.id FROM verses v INNER JOIN sermons s ON v.sermon_id = s.id " +
        "WHERE s.is_active = 1 AND (v.title LIKE ? OR v.content LIKE ?) ORDER BY v.id DESC",
    );
    try {
      for (const word of words) {
        transport().calls.length = 0;
        const expected = (likeHits.all(`%${word}%`, `%${word}%`) as { id: number }[]).map(
          (r) => r.id,
        );
        const { plain, indexed } = await bothWays(file, word, true);
        expect([word, plain]).toEqual([word, expected]);
        expect([word, indexed]).toEqual([word, expected]);
      }
    } finally {
      like.close();
    }
  });
});
