import { afterEach, describe, expect, it, vi } from "vitest";
import {
  buildLanguageMenu,
  LANDING_LANGUAGES,
  type LanguageRow,
  type LanguageRecord,
} from "./language-lists";

describe("landing list", () => {
  it("offers the eight flags in order, each choosable", () => {
    expect(LANDING_LANGUAGES.map((l) => [l.name, l.lang, l.translation, l.icon])).toEqual([
      ["English", "en-en", "en", "/images/drapeau/en.jpg"],
      ["Français", "fr-fr", "fr", "/images/drapeau/fr.jpg"],
      ["Español", "es-es", "es", "/images/drapeau/es.jpg"],
      ["Português", "pt-pt", "pt", "/images/drapeau/pt.jpg"],
      ["中文", "cn-zh", "zh", "/images/drapeau/cn.jpg"],
      ["हिन्दी", "in-hi", "hi", "/images/drapeau/in.jpg"],
      ["العربية", "sa-ar", "ar", "/images/drapeau/sa.jpg"],
      ["فارسی", "ir-fa", "fa", "/images/drapeau/ir.jpg"],
    ]);
    expect(new Set(LANDING_LANGUAGES.map((l) => l.id)).size).toBe(8);
    expect(LANDING_LANGUAGES.every((l) => l.exist && l.currentUpdate === null)).toBe(true);
  });
});

/** `langues` rows in query order (by `order`), built from their locale codes. */
function rows(...locales: string[]): LanguageRow[] {
  return locales.map((initial, index) => ({
    id: 100 + index,
    libelle: `name of ${initial}`,
    initial,
    web_translation: initial.slice(-2),
  }));
}

function onDisk(...locales: string[]) {
  return async (locale: string) => locales.includes(locale);
}

const noUpdates = () => null;

describe("language menu", () => {
  afterEach(() => vi.restoreAllMocks());

  it.each([
    {
      case: "a language on disk comes before en-en when en-en is not on disk",
      query: ["de-de", "en-en", "it-it"],
      disk: ["it-it"],
      expected: ["it-it", "en-en", "de-de"],
    },
    {
      case: "off disk, the preferred lead in their order and the rest keep the query's order",
      query: ["ru-ru", "pt-pt", "de-de", "fr-fr", "cn-zh", "es-es", "en-en"],
      disk: [],
      expected: ["en-en", "fr-fr", "es-es", "pt-pt", "ru-ru", "de-de", "cn-zh"],
    },
    {
      case: "on disk, the preferred lead in their order, then the rest in query order",
      query: ["ru-ru", "pt-pt", "de-de", "fr-fr", "cn-zh"],
      disk: ["ru-ru", "pt-pt", "de-de", "fr-fr", "cn-zh"],
      expected: ["fr-fr", "pt-pt", "ru-ru", "de-de", "cn-zh"],
    },
    {
      case: "both groups sorted separately",
      query: ["sa-ar", "es-es", "en-en", "de-de", "fr-fr", "ir-fa", "pt-pt"],
      disk: ["fr-fr", "de-de", "es-es"],
      expected: ["fr-fr", "es-es", "de-de", "en-en", "pt-pt", "sa-ar", "ir-fa"],
    },
    {
      case: "a preferred locale in other case still counts",
      query: ["de-de", "FR-fr"],
      disk: [],
      expected: ["FR-fr", "de-de"],
    },
    {
      case: "no rows",
      query: [],
      disk: [],
      expected: [],
    },
  ])("$case", async ({ query, disk, expected }) => {
    const menu = await buildLanguageMenu(rows(...query), {
      databaseExists: onDisk(...disk),
      pendingUpdateFor: noUpdates,
    });
    expect(menu.map((entry) => entry.lang)).toEqual(expected);
    expect(
      menu
        .filter((entry) => entry.exist)
        .map((entry) => entry.lang)
        .sort(),
    ).toEqual([...disk].sort());
  });

  it("turns each row into a language record", async () => {
    const update = { langue: "fr-fr", updated_at: "2026-01-02T00:00:00Z" };
    const menu = await buildLanguageMenu(
      [
        { id: 7, libelle: "Français", initial: "fr-fr", web_translation: "fr" },
        { id: 9, libelle: "中文", initial: "cn-zh", web_translation: "zh" },
      ],
      {
        databaseExists: onDisk("fr-fr"),
        pendingUpdateFor: (locale) => (locale === "fr-fr" ? update : undefined),
      },
    );
    expect(menu).toEqual<LanguageRecord<typeof update>[]>([
      {
        id: 7,
        name: "Français",
        lang: "fr-fr",
        icon: "/images/drapeau/fr.jpg",
        translation: "fr",
        exist: true,
        currentUpdate: update,
      },
      {
        id: 9,
        name: "中文",
        lang: "cn-zh",
        icon: "/images/drapeau/cn.jpg",
        translation: "zh",
        exist: false,
        currentUpdate: null,
      },
    ]);
  });

  it("leaves out rows without a catalogue", async () => {
    const menu = await buildLanguageMenu(
      [
        { id: 1, libelle: "Deutsch", initial: "de-de", web_translation: null },
        { id: 2, libelle: "Nederlands", initial: "nl-nl", web_translation: "nl" },
      ],
      { databaseExists: onDisk(), pendingUpdateFor: noUpdates },
    );
    expect(menu.map((entry) => entry.lang)).toEqual(["nl-nl"]);
  });

  it("checks every row on disk at the same time and is ready only when all have answered", async () => {
    const pending = new Map<string, (exists: boolean) => void>();
    const databaseExists = vi.fn(
      (locale: string) => new Promise<boolean>((resolve) => pending.set(locale, resolve)),
    );
    let ready = false;
    const built = buildLanguageMenu(rows("de-de", "en-en", "it-it"), {
      databaseExists,
      pendingUpdateFor: noUpdates,
    }).then((menu) => {
      ready = true;
      return menu;
    });

    await vi.waitFor(() => expect(pending.size).toBe(3));
    expect(databaseExists.mock.calls.map(([locale]) => locale)).toEqual([
      "de-de",
      "en-en",
      "it-it",
    ]);

    // Answers arrive out of order; the list still waits for the last one.
    pending.get("it-it")?.(true);
    pending.get("de-de")?.(false);
    await Promise.resolve();
    await Promise.resolve();
    expect(ready).toBe(false);
    pending.get("en-en")?.(false);

    expect((await built).map((entry) => entry.lang)).toEqual(["it-it", "en-en", "de-de"]);
    expect(ready).toBe(true);
  });

  it("shows a language whose check fails as not installed, keeping the others", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const menu = await buildLanguageMenu(rows("de-de", "xx", "fr-fr"), {
      databaseExists: async (locale) => {
        if (locale === "xx") throw new Error("Invalid locale format");
        return true;
      },
      pendingUpdateFor: (locale) => {
        if (locale === "de-de") throw new Error("broken store");
        return null;
      },
    });
    expect(menu.map((entry) => [entry.lang, entry.exist, entry.currentUpdate])).toEqual([
      ["fr-fr", true, null],
      ["de-de", true, null],
      ["xx", false, null],
    ]);
    expect(console.error).toHaveBeenCalledTimes(2);
  });
});
