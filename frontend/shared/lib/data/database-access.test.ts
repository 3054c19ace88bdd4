// @vitest-environment node
// The data layer against real SQLite files through the bridge test double.
import { existsSync, writeFileSync } from "node:fs";
import { describe, expect, it, vi } from "vitest";
import { commonDatabase, languageDatabase } from "../bridge/testing/fixture-databases";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import { lastUpdatedFor } from "./last-updated";
import { loadModel } from "./load-model";
import { databaseExists, deleteDatabase } from "./open-database";
import { paginate } from "./paginate";

const transport = installNodeTransport();

const ROWS = Array.from(
  { length: 25 },
  (_, i) =>
    `INSERT INTO albums (id, title, "order", is_active) VALUES (${i + 1}, 'A${i + 1}', ${25 - i}, ${i % 5 === 0 ? 0 : 1});`,
).join("");

describe("paginate", () => {
  const page = (params: object, order?: { column: string; direction: "ASC" | "DESC" }) =>
    paginate(
      "fr-fr",
      true,
      "SELECT * FROM albums",
      "SELECT COUNT(*) as total FROM albums WHERE is_active = ?",
      [1],
      ["is_active = ?"],
      params,
      order,
    );

  it("pages the filtered rows, newest id first by default", async () => {
    commonDatabase(transport(), ROWS);
    const result = await page({ per_page: "4", current_page: 2 });
    expect(result.data.map((r) => r.id)).toEqual([20, 19, 18, 17]);
    expect(result.pagination).toEqual({
      meta: { total: 20, perPage: 4, currentPage: 2, totalPages: 5 },
      links: { first: 1, last: 5, prev: 1, next: 3 },
    });
    const [, pageCall] = transport().callsOf("plugin:sql|select");
    expect(pageCall?.args.values).toEqual([1, 4, 4]);
  });

  it("orders by the given column", async () => {
    commonDatabase(transport(), ROWS);
    const result = await page({ per_page: 3 }, { column: "order", direction: "ASC" });
    expect(result.data.map((r) => r.id)).toEqual([25, 24, 23]);
  });

  it("gives an empty page past the end", async () => {
    commonDatabase(transport(), ROWS);
    const result = await page({ current_page: 7 });
    expect(result.data).toEqual([]);
    expect(result.pagination.links).toEqual({ first: 1, last: 2, prev: 6, next: null });
  });

  it("logs and raises a failing page query", async () => {
    commonDatabase(transport(), ROWS);
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    await expect(
      paginate("fr-fr", true, "SELECT * FROM nowhere", "SELECT 3 as total", [], [], {}),
    ).rejects.toThrow(/no such table/);
    expect(logged).toHaveBeenCalledWith("Error executing query:", expect.any(Error));
    logged.mockRestore();
  });
});

describe("loadModel", () => {
  const DIRECTORY = `
    INSERT INTO assemblies (id, name, address, city_id) VALUES (3, 'Centre', 'Rue 1', 9);
    INSERT INTO heads (id, assembly_id, brother_id) VALUES (1, 3, 40), (2, 3, 41);
    INSERT INTO brothers (id, full_name, phone) VALUES (40, 'Jean', '111'), (41, 'Paul', '222');
    INSERT INTO countries (id, name, sigle, "order") VALUES (5, 'Congo', 'CG', 1);
    INSERT INTO cities (id, libelle, country_id, "order") VALUES (9, 'Kinshasa', 5, 1), (10, 'Matadi', 5, 2);
    INSERT INTO sings (id, album_id, "order", title) VALUES (1, 2, 1, 'x');`;

  it("attaches BelongsTo under the singular and takes the newest matching record", async () => {
    commonDatabase(transport(), DIRECTORY);
    const head = await loadModel("heads", "fr-fr", true, { column: "assembly_id", value: 3 }, [
      { table: "brothers", type: "BelongsTo" },
    ]);
    expect(head).toEqual({
      id: 2,
      assembly_id: 3,
      brother_id: 41,
      brother: { id: 41, full_name: "Paul", phone: "222" },
    });
  });

  it("attaches HasMany under the table name and HasOne under the singular", async () => {
    commonDatabase(transport(), DIRECTORY);
    const country = await loadModel<Record<string, unknown>>(
      "countries",
      "fr-fr",
      true,
      [
        { column: "id", value: 5 },
        { column: "sigle", value: "CG" },
      ],
      [
        { table: "cities", type: "HasMany" },
        { table: "cities", type: "HasOne" },
      ],
    );
    expect((country.cities as { id: number }[]).map((c) => c.id)).toEqual([9, 10]);
    expect(country.city).toMatchObject({ id: 9 });
  });

  it.each([
    [{ column: "assembly_id", value: "12" }, 'Model not found for heads with assembly_id = "12"'],
    [
      [
        { column: "assembly_id", value: 12 },
        { column: "brother_id", value: null },
      ],
      "Model not found for heads with assembly_id = 12 AND brother_id = null",
    ],
  ])("names what was not found: %j", async (condition, message) => {
    commonDatabase(transport(), DIRECTORY);
    await expect(loadModel("heads", "fr-fr", true, condition)).rejects.toThrow(message);
  });

  it("returns the rows of sings as a list, empty when nothing matches", async () => {
    commonDatabase(transport(), DIRECTORY);
    expect(await loadModel("sings", "fr-fr", true, { column: "album_id", value: 99 })).toEqual([]);
    expect(await loadModel("sings", "fr-fr", true, { column: "album_id", value: 2 })).toHaveLength(
      1,
    );
  });

  it("refuses names that would change the SQL", async () => {
    commonDatabase(transport(), DIRECTORY);
    await expect(
      loadModel("heads; DROP TABLE heads", "fr-fr", true, { column: "id", value: 1 }),
    ).rejects.toThrow(/Unknown table/);
    await expect(
      loadModel("heads", "fr-fr", true, { column: "1 = 1 OR id", value: 1 }),
    ).rejects.toThrow(/Unknown column/);
    expect(transport().callsOf("plugin:sql|select")).toEqual([]);
  });

  it("fetches a sermon's verses with their concordances, one verse per concordance row", async () => {
    languageDatabase(
      transport(),
      "fr",
      `INSERT INTO sermons (id, number, chapter, title) VALUES (7, 12, 'C', 'T');
       INSERT INTO verses (id, sermon_id, number, content) VALUES (70, 7, 1, 'a'), (71, 7, 2, 'b');
       INSERT INTO concordances (num_pred, num_verset, concordance) VALUES
         (12, 2, 'x [Tl.1v1]'), (12, 2, 'y'), (13, 1, 'other sermon');`,
    );
    const sermon = await loadModel<{ verses: Record<string, unknown>[] }>(
      "sermons",
      "fr-fr",
      false,
      { column: "number", value: 12 },
      [{ table: "verses", type: "HasMany" }],
    );
    const verses = sermon.verses.map((v) => [v.id, v.num_pred, v.concordance]);
    expect(verses).toHaveLength(3);
    expect(verses).toEqual(
      expect.arrayContaining([
        [70, null, null],
        [71, 12, "x [Tl.1v1]"],
        [71, 12, "y"],
      ]),
    );
  });
});

describe("database files", () => {
  it("tells whether a database is installed and deletes it with its verse index", async () => {
    const file = languageDatabase(transport(), "fr");
    writeFileSync(`${file}.trigrams`, "index");
    expect(await databaseExists("fr-fr")).toBe(true);
    expect(await databaseExists("fr-fr", true)).toBe(false);
    await deleteDatabase("fr-fr");
    expect(await databaseExists("fr-fr")).toBe(false);
    expect(existsSync(`${file}.trigrams`)).toBe(false);
    await expect(deleteDatabase("fr-fr")).rejects.toThrow();
  });

  it("reads the last publication date from the common database", async () => {
    commonDatabase(
      transport(),
      `INSERT INTO langue_last_updateds (langue, updated_at) VALUES
         ('fr-fr', '2024-01-02T00:00:00Z'), ('common', '2024-03-04T00:00:00Z');`,
    );
    expect(await lastUpdatedFor("en-en", "common")).toEqual({
      updated_at: "2024-03-04T00:00:00Z",
      langue: "common",
    });
    expect(await lastUpdatedFor("en-en", "pt-pt")).toBeUndefined();
  });
});
