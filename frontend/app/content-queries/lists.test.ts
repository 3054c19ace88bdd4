// @vitest-environment node
// The paged lists: the SQL they send and what it finds in real SQLite files.
import { afterEach, describe, expect, it, vi } from "vitest";
import {
  commonDatabase,
  languageDatabase,
} from "../../shared/lib/bridge/testing/fixture-databases";
import { installNodeTransport } from "../../shared/lib/bridge/testing/test-bridge";
import {
  listAssemblies,
  listCities,
  listCountries,
} from "../../features/assemblies/queries/assemblies";
import { listAlbums, listHymns } from "../../features/hymns/queries/hymns";
import { listLanguages } from "../../shared/lib/queries/languages";
import { listPhotos, listVideos } from "../../shared/lib/queries/media";
import { TABLE_NAMES as T } from "../../shared/lib/queries/table-names";

const transport = installNodeTransport();
afterEach(() => vi.restoreAllMocks());

/** The host's folded test of one column. */
const like = (column: string) => `search_fold(${column}) LIKE '%' || search_fold(?) || '%'`;

/** The count query and the page query that the last list sent. */
function sent() {
  const [count, page] = transport()
    .callsOf("plugin:sql|select")
    .slice(-2)
    .map((c) => ({ query: c.args.query, values: c.args.values }));
  return { count, page };
}

const COMMON = `
  INSERT INTO sings (id, album_id, "order", title, content, is_active) VALUES
    (1, 1, 2, 'Gloire', 'Foi en lui', 1), (2, 1, 1, 'Paix', NULL, 1), (3, 2, 1, 'Joie', 'x', 0);
  INSERT INTO albums (id, title, description, "order", is_active) VALUES
    (1, 'Louanges', 'chants 100%', 2, 1), (2, 'Anciens', NULL, 1, 0);
  INSERT INTO countries (id, name, sigle, "order") VALUES (1, 'Congo', 'CG', 2), (2, 'Bénin', 'BJ', 1);
  INSERT INTO cities (id, libelle, country_id, "order", is_active) VALUES
    (1, 'Kinshasa', 1, 1, 1), (2, 'Matadi', 1, 2, 1), (3, 'Cotonou', 2, 1, 1);
  INSERT INTO assemblies (id, name, address, city_id, is_active) VALUES
    (1, 'Centre', 'a', 1, 1), (2, 'Gombe', 'b', 1, 0), (3, 'Akpakpa', 'c', 3, 1);
  INSERT INTO langues (id, initial, libelle, web_translation, "order", is_active) VALUES
    (1, 'fr-fr', 'Français', 'fr', 1, 1), (2, 'cn-zh', '中文', NULL, 2, 1), (3, 'en-en', 'English', 'en', 3, 0);`;

describe("list queries", () => {
  it.each([
    {
      name: "listHymns",
      run: () =>
        listHymns(
          T.sings,
          "fr-fr",
          { is_active: true, album_id: 1, search: "FOI", per_page: 100 },
          { column: "order", direction: "ASC" },
        ),
      count: `SELECT COUNT(*) as total FROM sings WHERE (${like("title")} OR ${like("content")}) AND sings.album_id = ? AND is_active = ?`,
      page: `SELECT * FROM sings WHERE (${like("title")} OR ${like("content")}) AND sings.album_id = ? AND is_active = ?  ORDER BY "order" ASC LIMIT ? OFFSET ?`,
      values: ["FOI", "FOI", 1, 1],
      ids: [1],
    },
    {
      name: "listAlbums",
      run: () =>
        listAlbums(
          T.albums,
          "fr-fr",
          { is_active: true, per_page: 1000 },
          { column: "order", direction: "ASC" },
        ),
      count: "SELECT COUNT(*) as total FROM albums WHERE is_active = ?",
      page: 'SELECT * FROM albums WHERE is_active = ?  ORDER BY "order" ASC LIMIT ? OFFSET ?',
      values: [1],
      ids: [1],
    },
    {
      name: "listCountries",
      run: () =>
        listCountries(
          T.countries,
          "fr-fr",
          { per_page: 1000, search: "BENIN" },
          { column: "order", direction: "ASC" },
        ),
      count: `SELECT COUNT(*) as total FROM countries WHERE (${like("name")} OR ${like("sigle")})`,
      page: `SELECT * FROM countries WHERE (${like("name")} OR ${like("sigle")})  ORDER BY "order" ASC LIMIT ? OFFSET ?`,
      values: ["BENIN", "BENIN"],
      ids: [2],
    },
    {
      name: "listCities with only a search sends one value",
      run: () => listCities(T.cities, "fr-fr", { search: "a" }),
      count: `SELECT COUNT(*) as total FROM cities WHERE ${like("libelle")}`,
      page: `SELECT * FROM cities WHERE ${like("libelle")} ORDER BY "id" DESC LIMIT ? OFFSET ?`,
      values: ["a"],
      ids: [2, 1],
    },
    {
      name: "listCities by country",
      run: () =>
        listCities(
          T.cities,
          "fr-fr",
          { country_id: 1, per_page: 1000 },
          { column: "order", direction: "ASC" },
        ),
      count: "SELECT COUNT(*) as total FROM cities WHERE cities.country_id = ?",
      page: 'SELECT * FROM cities WHERE cities.country_id = ?  ORDER BY "order" ASC LIMIT ? OFFSET ?',
      values: [1],
      ids: [1, 2],
    },
    {
      name: "listAssemblies",
      run: () =>
        listAssemblies(T.assemblies, "fr-fr", {
          city_id: 1,
          search: "",
          per_page: 1000,
          is_active: false,
        }),
      count:
        "SELECT COUNT(DISTINCT id) as total FROM assemblies WHERE assemblies.city_id = ? AND assemblies.is_active = ?",
      page: 'SELECT * FROM assemblies WHERE assemblies.city_id = ? AND assemblies.is_active = ? ORDER BY "id" DESC LIMIT ? OFFSET ?',
      values: [1, 0],
      ids: [2],
    },
    {
      name: "listLanguages",
      run: () =>
        listLanguages(
          T.langues,
          "fr-fr",
          { is_active: true, web_translation: true, per_page: 1000 },
          { column: "order", direction: "ASC" },
        ),
      count:
        "SELECT COUNT(*) as total FROM langues WHERE is_active = ? AND web_translation IS NOT NULL",
      page: 'SELECT * FROM langues WHERE is_active = ? AND web_translation IS NOT NULL  ORDER BY "order" ASC LIMIT ? OFFSET ?',
      values: [1],
      ids: [1],
    },
    {
      name: "listAssemblies searches the name, folded",
      run: () => listAssemblies(T.assemblies, "fr-fr", { search: "AKPA" }),
      count: `SELECT COUNT(DISTINCT id) as total FROM assemblies WHERE ${like("assemblies.name")}`,
      page: `SELECT * FROM assemblies WHERE ${like("assemblies.name")} ORDER BY "id" DESC LIMIT ? OFFSET ?`,
      values: ["AKPA"],
      ids: [3],
    },
    {
      name: "listLanguages searches name and code, folded",
      run: () => listLanguages(T.langues, "fr-fr", { search: "FRANCAIS" }),
      count: `SELECT COUNT(*) as total FROM langues WHERE (${like("libelle")} OR ${like("initial")})`,
      page: `SELECT * FROM langues WHERE (${like("libelle")} OR ${like("initial")}) ORDER BY "id" DESC LIMIT ? OFFSET ?`,
      values: ["FRANCAIS", "FRANCAIS"],
      ids: [1],
    },
    {
      name: "a search holding % matches every row",
      run: () => listAlbums(T.albums, "fr-fr", { search: "%" }),
      count: `SELECT COUNT(*) as total FROM albums WHERE (${like("title")} OR ${like("description")})`,
      page: `SELECT * FROM albums WHERE (${like("title")} OR ${like("description")}) ORDER BY "id" DESC LIMIT ? OFFSET ?`,
      values: ["%", "%"],
      ids: [2, 1],
    },
  ])("$name", async ({ run, count, page, values, ids }) => {
    commonDatabase(transport(), COMMON);
    const result = await run();
    expect(sent().count).toEqual({ query: count, values });
    expect(sent().page?.query).toBe(page);
    expect(result.data.map((r) => r.id)).toEqual(ids);
    expect(result.pagination.meta.total).toBe(ids.length);
  });

  it("pages photos and videos by page, newest first", async () => {
    const rows = Array.from({ length: 15 }, (_, i) => `(${i + 1}, 'p${i + 1}', 'u')`).join(",");
    languageDatabase(
      transport(),
      "fr",
      `INSERT INTO photos (id, title, url) VALUES ${rows};
      INSERT INTO videos (id, title, url) VALUES ${rows};`,
    );
    for (const list of [listPhotos, listVideos]) {
      const result = await list(list === listPhotos ? T.photos : T.videos, "fr-fr", {
        per_page: 12,
        page: 2,
      });
      expect(result.data.map((r) => r.id)).toEqual([3, 2, 1]);
      expect(result.pagination.meta).toEqual({
        total: 15,
        perPage: 12,
        currentPage: 2,
        totalPages: 2,
      });
      expect(sent().page?.values).toEqual([12, 12]);
    }
  });

  it.each([
    [
      "an unknown column",
      { column: "title; DROP TABLE sings", direction: "ASC" },
      /Unknown column/,
    ],
    ["a column of another table", { column: "libelle", direction: "ASC" }, /Unknown column/],
    [
      "a bad direction",
      { column: "order", direction: "ASC, (SELECT 1)" },
      /Invalid sort direction/,
    ],
  ])("refuses an order by %s before touching the database", async (_case, order, error) => {
    commonDatabase(transport(), COMMON);
    await expect(listHymns(T.sings, "fr-fr", {}, order as never)).rejects.toThrow(error);
    expect(transport().callsOf("plugin:sql|select")).toEqual([]);
  });

  // One bad value in each list: the list shows its other rows and the console names the row.
  it.each([
    [
      "hymns",
      () => listHymns(T.sings, "fr-fr", {}),
      "UPDATE sings SET title = NULL WHERE id = 2",
      "hymn 2",
      [3, 1],
    ],
    [
      "hymns",
      () => listHymns(T.sings, "fr-fr", {}),
      "UPDATE sings SET album_id = 'x' WHERE id = 1",
      "hymn 1",
      [3, 2],
    ],
    [
      "albums",
      () => listAlbums(T.albums, "fr-fr", {}),
      "UPDATE albums SET \"order\" = 'premier' WHERE id = 2",
      "album 2",
      [1],
    ],
    [
      "countries",
      () => listCountries(T.countries, "fr-fr", {}),
      "UPDATE countries SET name = NULL WHERE id = 1",
      "country 1",
      [2],
    ],
    [
      "cities",
      () => listCities(T.cities, "fr-fr", {}),
      "UPDATE cities SET libelle = NULL WHERE id = 2",
      "city 2",
      [3, 1],
    ],
    [
      "assemblies",
      () => listAssemblies(T.assemblies, "fr-fr", {}),
      "UPDATE assemblies SET address = NULL WHERE id = 3",
      "assembly 3",
      [2, 1],
    ],
    [
      "languages",
      () => listLanguages(T.langues, "fr-fr", {}),
      "UPDATE langues SET initial = NULL WHERE id = 2",
      "language 2",
      [3, 1],
    ],
  ])("lists the other %s beside a bad row", async (_list, run, change, row, ids) => {
    commonDatabase(transport(), `${COMMON} ${change};`);
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const result = await run();
    expect(result.data.map((r) => r.id)).toEqual(ids);
    expect(warn.mock.calls).toEqual([[expect.stringMatching(`^${row} left out: `)]]);
  });

  it("lists the other photos and videos beside one without address", async () => {
    languageDatabase(
      transport(),
      "fr",
      `INSERT INTO photos (id, title, url) VALUES (1, 'a', 'u'), (2, 'b', NULL), (3, 'c', 'u');
      INSERT INTO videos (id, title, url) VALUES (1, 'a', 'u'), (2, 'b', 'u'), (3, 'c', NULL);`,
    );
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    expect((await listPhotos(T.photos, "fr-fr", {})).data.map((r) => r.id)).toEqual([3, 1]);
    expect((await listVideos(T.videos, "fr-fr", {})).data.map((r) => r.id)).toEqual([2, 1]);
    expect(warn.mock.calls).toEqual([
      [expect.stringMatching(/^photo 2 left out: url: /)],
      [expect.stringMatching(/^video 3 left out: url: /)],
    ]);
  });

  it("refuses a table that is not the list's own", async () => {
    commonDatabase(transport(), COMMON);
    await expect(listHymns(T.albums, "fr-fr", {})).rejects.toThrow(/expected sings/);
  });
});
