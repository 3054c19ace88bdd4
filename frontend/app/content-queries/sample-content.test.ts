// @vitest-environment node
// The queries against the sample content databases that the program installs (built by
// resources/build.sh), and a language the content service alone serves, fetched over HTTP.
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { startLocalServer } from "../../shared/lib/bridge/testing/local-http-server";
import {
  installSampleDatabases,
  SAMPLE_LANGUAGES,
  sampleDatabasesBuilt,
} from "../../shared/lib/bridge/testing/sample-databases";
import {
  clearContentApiBase,
  installNodeTransport,
  setContentApiBase,
} from "../../shared/lib/bridge/testing/test-bridge";
import { lastUpdatedFor } from "../../shared/lib/data/last-updated";
import {
  listAssemblies,
  listCountries,
  loadAssemblyHead,
} from "../../features/assemblies/queries/assemblies";
import { listAlbums, listHymns } from "../../features/hymns/queries/hymns";
import { listLanguages } from "../../shared/lib/queries/languages";
import { listPhotos } from "../../shared/lib/queries/media";
import { commonSermonImage, sermonImage } from "../../features/sermons/queries/sermon-images";
import { listSermons, loadSermon } from "../../features/sermons/queries/sermons";
import { TABLE_NAMES as T } from "../../shared/lib/queries/table-names";
import { findVerses } from "../../features/sermons/queries/verses";

const transport = installNodeTransport();
const byNumber = { column: "number", direction: "ASC" } as const;
const byOrder = { column: "order", direction: "ASC" } as const;

describe.skipIf(!sampleDatabasesBuilt())("sample content", () => {
  beforeEach(() => installSampleDatabases(transport()));

  describe.each(SAMPLE_LANGUAGES.map((l) => `${l}-${l}`))("%s", (locale) => {
    it("lists the active sermons, and every one of them loads and validates", async () => {
      const list = await listSermons(T.sermons, locale, { per_page: 500 }, byNumber);
      expect(list.data.map((s) => s.number)).toEqual([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13]);
      expect(list.data.find((s) => s.number === 10)?.verse_number).toBeNull();
      for (const { number } of list.data) {
        const sermon = await loadSermon(T.sermons, locale, { column: "number", value: number });
        expect(sermon.number).toBe(number);
      }
    });

    it("keeps the join's duplicates and odd links of sermon 3", async () => {
      const sermon = await loadSermon(T.sermons, locale, { column: "number", value: 3 });
      expect(sermon.verses.filter((v) => v.number === 2)).toHaveLength(2);
      expect(sermon.verses.find((v) => v.number === 4)?.verse_links).toBeNull();
      expect(sermon.verses.find((v) => v.number === 1)?.verse_links).toEqual([]);
    });

    it("finds pictures in the language database, then the common one", async () => {
      expect((await sermonImage(locale, "colombe")).blobUrl).toMatch(/^blob:/);
      await expect(sermonImage(locale, "lampe")).rejects.toThrow();
      expect((await commonSermonImage(locale, "lampe")).blobUrl).toMatch(/^blob:/);
      await expect(commonSermonImage(locale, "introuvable")).rejects.toThrow();
    });

    it("pages the photos", async () => {
      const page = await listPhotos(T.photos, locale, { per_page: 12, page: 3 });
      expect(page.pagination.meta).toEqual({
        total: 27,
        perPage: 12,
        currentPage: 3,
        totalPages: 3,
      });
      expect(page.data).toHaveLength(3);
    });
  });

  it("searches verses for a phrase with a percent sign", async () => {
    const hits = await findVerses(T.verses, "fr-fr", '"100 %"');
    expect(hits.length).toBeGreaterThan(0);
    expect(hits.every((h) => h.content.includes("100 %") || h.title?.includes("100 %"))).toBe(true);
  });

  it.each([
    ["fr-fr", "ECOLE", [202005]],
    ["fr-fr", "école", [202005]],
  ])("in %s, %j finds the verse with École", async (locale, typed, ids) => {
    expect((await findVerses(T.verses, locale, typed)).map((h) => h.id)).toEqual(ids);
  });

  it("lists the common content", async () => {
    const albums = await listAlbums(
      T.albums,
      "fr-fr",
      { is_active: true, per_page: 1000 },
      byOrder,
    );
    expect(albums.data.map((a) => a.id)).toEqual([2, 1, 3, 4, 6]);
    const hymns = await listHymns(
      T.sings,
      "fr-fr",
      { is_active: true, album_id: 1, per_page: 100 },
      byOrder,
    );
    expect(hymns.pagination.meta.total).toBe(10);
    const languages = await listLanguages(
      T.langues,
      "fr-fr",
      { is_active: true, web_translation: true, per_page: 1000 },
      byOrder,
    );
    const codes = languages.data.map((l) => l.initial);
    expect(codes.slice(0, 4)).toEqual(["en-en", "fr-fr", "es-es", "pt-pt"]);
    expect(codes).not.toContain("cd-ln");
    expect(codes).not.toContain("ht-ht");
    const countries = await listCountries(
      T.countries,
      "fr-fr",
      { is_active: true, per_page: 1000 },
      byOrder,
    );
    expect(countries.data.map((c) => c.name)).not.toContain("Belgique");
    const assemblies = await listAssemblies(T.assemblies, "fr-fr", { city_id: 2, per_page: 1000 });
    expect(assemblies.data.map((a) => a.id)).toEqual(expect.arrayContaining([2, 3, 4]));
  });

  it("loads assembly heads, with or without their brother", async () => {
    await expect(loadAssemblyHead("fr-fr", 2)).rejects.toThrow("Model not found for heads");
    const head = await loadAssemblyHead("fr-fr", 4);
    expect(head.brother_id).toBe(99);
    expect(head).not.toHaveProperty("brother");
  });

  it("reads the publication dates", async () => {
    expect(await lastUpdatedFor("fr-fr", "common")).toEqual({
      langue: "common",
      updated_at: "2026-11-02T10:00:00Z",
    });
  });
});

const served = path.resolve(
  path.dirname(fileURLToPath(import.meta.url)),
  "../../../resources/served/de/vigil9q4x_de.db",
);

describe.skipIf(!sampleDatabasesBuilt())("a language fetched from the content service", () => {
  afterEach(() => {
    clearContentApiBase();
    vi.restoreAllMocks();
  });

  it("downloads de-de on first use and reads it", async () => {
    const bytes = readFileSync(served);
    const server = await startLocalServer((_req, res, url) => {
      if (url.pathname === "/api/de-de/download-url") {
        res.end(JSON.stringify({ download_url: `${server.url}/files/de.db` }));
      } else {
        res.setHeader("Content-Length", bytes.length);
        res.end(bytes);
      }
    });
    try {
      setContentApiBase(server.url);
      const list = await listSermons(T.sermons, "de-de", { per_page: 500 }, byNumber);
      expect(list.data.length).toBeGreaterThan(0);
      expect(server.requests).toHaveLength(2);
    } finally {
      await server.close();
    }
  });
});
