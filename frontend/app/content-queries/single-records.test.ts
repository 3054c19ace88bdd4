// @vitest-environment node
// Single records, neighbours for the player, and sermon pictures.
import { resolveObjectURL } from "node:buffer";
import { afterEach, describe, expect, it, vi } from "vitest";
import {
  commonDatabase,
  languageDatabase,
} from "../../shared/lib/bridge/testing/fixture-databases";
import { installNodeTransport } from "../../shared/lib/bridge/testing/test-bridge";
import { loadAssemblyHead } from "../../features/assemblies/queries/assemblies";
import { loadBiography } from "../../features/biography/queries/biography";
import { loadAlbum } from "../../features/hymns/queries/hymns";
import { findNextSong, previousItem } from "../../shared/lib/player/neighbours-query";
import { commonSermonImage, sermonImage } from "../../features/sermons/queries/sermon-images";

const transport = installNodeTransport();
afterEach(() => {
  vi.restoreAllMocks();
});

const COMMON = `
  INSERT INTO albums (id, title, "order") VALUES (1, 'Louanges', 1);
  INSERT INTO sings (id, album_id, "order", title, is_active, audio) VALUES
    (10, 1, 1, 'Un', 1, 'https://a/10.mp3'), (11, 1, 2, 'Deux', 0, 'https://a/11.mp3'),
    (12, 1, 3, 'Trois', 1, 'https://a/12.mp3'), (20, 2, 1, 'Autre', 1, 'https://a/20.mp3');
  INSERT INTO heads (id, assembly_id, brother_id) VALUES (1, 5, 7);
  INSERT INTO brothers (id, full_name, phone) VALUES (7, 'Jean K.', '+243');`;

const LANGUAGE = `
  INSERT INTO sermons (id, number, chapter, title, audio) VALUES
    (100, 1, 'a', 'A', 'https://s/1.mp3'), (101, 2, 'b', 'B', 'https://s/2.mp3'),
    (102, 5, 'c', 'C', 'https://s/5.mp3');
  INSERT INTO biographies (id, description) VALUES (1, '<h1>Vie</h1>'), (2, 'autre');`;

describe("single records", () => {
  it("loads an album, an assembly head with its brother, and the biography", async () => {
    commonDatabase(transport(), COMMON);
    languageDatabase(transport(), "fr", LANGUAGE);
    expect(await loadAlbum("fr-fr", 1)).toMatchObject({ id: 1, title: "Louanges" });
    expect(await loadAssemblyHead("fr-fr", 5)).toMatchObject({
      brother: { full_name: "Jean K.", phone: "+243" },
    });
    expect(await loadBiography("fr-fr")).toMatchObject({ description: "<h1>Vie</h1>" });
  });

  it("fails for an assembly without a head", async () => {
    commonDatabase(transport(), COMMON);
    await expect(loadAssemblyHead("fr-fr", 6)).rejects.toThrow(
      "Model not found for heads with assembly_id = 6",
    );
  });
});

describe("previous and next", () => {
  const ids = (rows: Record<string, unknown>[]) => rows.map((r) => r.id);

  // Every row has audio here: the items without are passed over (neighbour-track.test.ts).
  it.each([
    // id, album, wrap → previous, next
    [12, 1, undefined, [11], []],
    [12, 1, 10, [11], [10]],
    [10, 1, undefined, [], [11]],
    [101, undefined, undefined, [100], [102]],
    [102, undefined, 100, [101], [100]],
    [100, null, undefined, [], [101]],
  ])("item %s of album %s, wrap %s", async (id, album, wrap, previous, next) => {
    commonDatabase(transport(), COMMON);
    languageDatabase(transport(), "fr", LANGUAGE);
    vi.spyOn(console, "log").mockImplementation(() => {});
    expect(ids(await previousItem("fr-fr", id, album))).toEqual(previous);
    expect(ids(await findNextSong("fr-fr", id, album, wrap))).toEqual(next);
  });

  it("logs and raises a failure", async () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    vi.spyOn(console, "log").mockImplementation(() => {});
    commonDatabase(transport(), "DROP TABLE sings;");
    await expect(findNextSong("fr-fr", 1, 1)).rejects.toThrow(/no such table/);
    expect(logged).toHaveBeenCalledWith("🔥 ERREUR dans findNextSong :", expect.any(Error));
  });
});

describe("sermon pictures", () => {
  const PICTURE = new Uint8Array([0xff, 0xd8, 0xff, 0xe0, 1, 2, 3]);

  it("turns the stored bytes into an in-memory address", async () => {
    languageDatabase(transport(), "fr", "", (db) =>
      db
        .prepare("INSERT INTO image_sermons (name, file) VALUES (?, ?)")
        .run("c1.jpg", Buffer.from(PICTURE)),
    );
    const image = await sermonImage("fr-fr", "c1.jpg");
    expect(image.name).toBe("c1.jpg");
    const blob = resolveObjectURL(image.blobUrl ?? "");
    expect(new Uint8Array(await blob!.arrayBuffer())).toEqual(PICTURE);
    const [call] = transport().callsOf("fetch_blob");
    expect(call?.args).toEqual({
      dbPath: `${transport().directory("AppData")}/fr/vigil9q4x_fr.db`,
      name: "c1.jpg",
    });
  });

  it("answers null without asking the host when the database is absent", async () => {
    expect(await commonSermonImage("fr-fr", "c1.jpg")).toEqual({ name: "c1.jpg", blobUrl: null });
    expect(transport().callsOf("fetch_blob")).toEqual([]);
  });

  it("raises the host's error for a missing picture", async () => {
    commonDatabase(transport());
    await expect(commonSermonImage("fr-fr", "none.jpg")).rejects.toThrow();
  });
});
