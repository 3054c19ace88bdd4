// A pass over a language's marks on a real content database and the user store's bridge double.
import { describe, expect, it } from "vitest";
import { languageDatabase } from "../bridge/testing/fixture-databases";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import { marksList, markPut } from "../user-store/client";
import { mark } from "../user-store/testing/sample-mark";
import { onMarksPlaced, placeMarksAgain } from "./marks-placement";
import { reanchorLanguage } from "./reanchor-language";

const transport = installNodeTransport();

const VERSE_3 = "Il parla. La lumière <b>brille</b> dans les ténèbres.";
const sermonRows = (verse3: string, number = 1) =>
  `INSERT INTO sermons (id, number, chapter, title) VALUES (1, ${number}, 'Tl.${number}', 'Lumière');
   INSERT INTO verses (id, sermon_id, number, content) VALUES (1, 1, 1, 'Au commencement.'),
     (2, 1, 3, '${verse3.replace(/'/g, "''")}');`;

const HIGHLIGHT = mark({
  id: "h1",
  sermon: 1,
  verse: 3,
  start: 10,
  end: 27,
  quote: "La lumière brille",
  before: "Il parla. ",
  after: " dans les ténèbres.",
});

describe("placing a language's marks again", () => {
  it("keeps, moves and unplaces them on the database as it is now, writing only what changed", async () => {
    languageDatabase(transport(), "fr", sermonRows(VERSE_3));
    await markPut(HIGHLIGHT);
    await markPut(mark({ id: "other-lang", lang: "en-en" }));
    expect(await reanchorLanguage("fr-fr")).toEqual({ kept: 1, moved: 0, unplaced: 0, changed: 0 });

    languageDatabase(transport(), "fr", sermonRows(`Une phrase de plus. ${VERSE_3}`));
    expect(await reanchorLanguage("fr-fr")).toMatchObject({ moved: 1, changed: 1 });
    const [moved] = await marksList("fr-fr");
    expect(moved).toMatchObject({ verse: 3, start: 30, end: 47, placed: true });

    languageDatabase(transport(), "fr", sermonRows("Tout autre chose."));
    expect(await reanchorLanguage("fr-fr")).toMatchObject({ unplaced: 1, changed: 1 });
    expect(await marksList("fr-fr")).toEqual([
      expect.objectContaining({ id: "h1", quote: "La lumière brille", placed: false }),
    ]);
    // Still unplaced: nothing to write, and the other language's mark was never touched.
    expect(await reanchorLanguage("fr-fr")).toMatchObject({ unplaced: 1, changed: 0 });
    expect(await marksList("en-en")).toEqual([
      expect.objectContaining({ id: "other-lang", placed: true }),
    ]);
  });

  it("treats a sermon gone from the database as unplacing its marks, and does nothing without a database", async () => {
    expect(await reanchorLanguage("fr-fr")).toBeNull();
    languageDatabase(transport(), "fr", sermonRows(VERSE_3, 2));
    await markPut(HIGHLIGHT);
    const heard: string[] = [];
    const stop = onMarksPlaced((lang) => heard.push(lang));
    await placeMarksAgain("fr-fr");
    stop();
    expect(heard).toEqual(["fr-fr"]);
    expect((await marksList("fr-fr"))[0]).toMatchObject({ placed: false });
  });

  it("for a language without marks, opens nothing", async () => {
    languageDatabase(transport(), "fr", sermonRows(VERSE_3));
    await markPut(mark({ id: "other-lang", lang: "en-en" }));
    const before = transport().calls.length;
    await placeMarksAgain("fr-fr");
    expect(
      transport()
        .calls.slice(before)
        .map((c) => c.cmd),
    ).toEqual(["plugin:user|marks_list"]);
  });
});
