// The verse search dialog against a real SQLite database through the test bridge.
// Over 300 lines: its cases share one harness (the providers, the header button, the hits read).
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, configure, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useEffect, useState } from "react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { SermonProvider, useSermon } from "../../../shared/lib/reading/sermon-provider";
import { TextSizeProvider } from "../../../shared/lib/settings/text-size";
import { languageDatabase } from "../../../shared/lib/bridge/testing/fixture-databases";
import { installNodeTransport } from "../../../shared/lib/bridge/testing/test-bridge";
import { initI18n } from "../../../shared/lib/i18n/i18n";
import { LanguageProvider } from "../../../shared/lib/i18n/language-context";
import { VerseSearchDialog } from "./verse-search-dialog";

const transport = installNodeTransport();

// Sermon 4 is inactive: its verses are never hits.
const VERSES = `
  INSERT INTO sermons (id, number, chapter, title, is_active) VALUES
    (1, 1, 'Tl.1', 'Un', 1), (2, 12, 'Tl.12', 'Douze', 1), (4, 4, 'Tl.4', 'Caché', 0);
  INSERT INTO verses (id, sermon_id, number, content) VALUES
    (10, 1, 2, 'La <b>foi</b> (dit-il) vient de l&apos;écoute'),
    (11, 1, 3, 'Qui croira? Celui qui a la FOI*'),
    (20, 2, 5, 'Voir (Tl.3) et (Tl.4) : la foi'),
    (21, 2, 6, 'Sans parenthèse<br>ni étoile'),
    (40, 4, 1, 'foi (cachée)');`;

let seen: { number: string; verseNumber: string; path: string };
function Probe() {
  const { number, verseNumber } = useSermon();
  const { pathname } = useLocation();
  useEffect(() => {
    seen = { number, verseNumber, path: pathname };
  });
  return null;
}

// The header's button and the dialog it opens.
function Header() {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        open search
      </button>
      <VerseSearchDialog open={open} onOpenChange={setOpen} />
    </>
  );
}

function show() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <LanguageProvider>
      <QueryClientProvider client={client}>
        <TextSizeProvider initial={20}>
          <SermonProvider number="1" verseNumber="" search="">
            <MemoryRouter initialEntries={["/hymns"]}>
              <Routes>
                <Route path="*" element={<Probe />} />
              </Routes>
              <Header />
            </MemoryRouter>
          </SermonProvider>
        </TextSizeProvider>
      </QueryClientProvider>
    </LanguageProvider>,
  );
}

const user = () => userEvent.setup();
async function openAndType(text: string) {
  await user().click(screen.getByRole("button", { name: "open search" }));
  const field = screen.getByRole("searchbox", { name: "Search" });
  expect(document.activeElement).toBe(field);
  if (text !== "")
    await user().type(
      field,
      text.replace(/[[{]/g, (c) => c + c),
    );
}
const hitRows = () =>
  within(screen.getByRole("dialog"))
    .queryAllByRole("listitem")
    .map((li) => {
      const marks = [...li.querySelectorAll("mark")].map((m) => m.textContent);
      return { text: li.textContent, marks };
    });
const status = () => within(screen.getByRole("dialog")).getByRole("status").textContent;

beforeAll(() => {
  initI18n();
  // Hits come 300 ms after typing, from a real database: more than the default second on a
  // shared machine.
  configure({ asyncUtilTimeout: 5000 });
});
beforeEach(() => {
  // jsdom lays nothing out: the list is 560 px high, each row 40 px.
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(560);
  vi.spyOn(HTMLElement.prototype, "offsetHeight", "get").mockReturnValue(40);
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe("verse search dialog", () => {
  it.each([
    [
      "(",
      [
        { text: "[t12.v5] Voir (Tl.3) et (Tl.4) : la foi", marks: ["(", "("] },
        { text: "[t1.v2] La foi (dit-il) vient de l'écoute", marks: ["("] },
      ],
    ],
    ["*", [{ text: "[t1.v3] Qui croira? Celui qui a la FOI*", marks: ["*"] }]],
    // A line break reads as a space, not as two words glued together.
    ["étoile", [{ text: "[t12.v6] Sans parenthèse ni étoile", marks: ["étoile"] }]],
    ["?", [{ text: "[t1.v3] Qui croira? Celui qui a la FOI*", marks: ["?"] }]],
    [
      "foi",
      [
        { text: "[t12.v5] Voir (Tl.3) et (Tl.4) : la foi", marks: ["foi"] },
        { text: "[t1.v3] Qui croira? Celui qui a la FOI*", marks: ["FOI"] },
        { text: "[t1.v2] La foi (dit-il) vient de l'écoute", marks: ["foi"] },
      ],
    ],
    // Accents folded unless exact; words in any order; a phrase as written (in the stored
    // text, so not across the markup of verse 10).
    ["ecoute", [{ text: "[t1.v2] La foi (dit-il) vient de l'écoute", marks: ["écoute"] }]],
    ["FOI dit", [{ text: "[t1.v2] La foi (dit-il) vient de l'écoute", marks: ["foi", "dit"] }]],
    [
      '"la foi"',
      [
        { text: "[t12.v5] Voir (Tl.3) et (Tl.4) : la foi", marks: ["la foi"] },
        { text: "[t1.v3] Qui croira? Celui qui a la FOI*", marks: ["la FOI"] },
      ],
    ],
  ])(
    "finds %j literally, newest verse first, and marks it in the plain text",
    async (text, hits) => {
      languageDatabase(transport(), "en", VERSES);
      show();
      await openAndType(text);
      await waitFor(() => expect(hitRows()).toEqual(hits));
      // The tag shares the marks' highlight.
      const dialog = screen.getByRole("dialog");
      const tag = within(dialog).getAllByText(/^\[t\d+\.v\d+\]$/)[0];
      expect(tag?.className).toBe(dialog.querySelector("mark")?.className);
      // The count follows the first page, on screen and not for screen readers alone.
      await waitFor(() => expect(status()).toBe(`Verses found: ${hits.length}`));
      expect(within(dialog).getByRole("status").querySelector(".sr-only")).toBeNull();
      // The hits are one Tab stop, and each takes its own direction.
      const rows = within(dialog).getAllByRole("listitem");
      expect(
        rows.flatMap((li) => [...li.querySelectorAll("button")]).filter((b) => b.tabIndex >= 0),
      ).toHaveLength(1);
      expect(rows.every((li) => li.getAttribute("dir") === "auto")).toBe(true);
    },
  );

  it("asks the database only once typing pauses", async () => {
    languageDatabase(transport(), "en", VERSES);
    show();
    await openAndType("foi");
    await waitFor(() => expect(hitRows()).toHaveLength(3));
    // The count and the first page, each tried through the index first: all for "foi" only.
    const searches = transport()
      .callsOf("plugin:sql|select")
      .filter((c) => String(c.args.query).includes("LIKE"));
    expect(searches.length).toBeGreaterThanOrEqual(2);
    for (const c of searches)
      expect(new Set((c.args.values as unknown[]).filter((v) => typeof v === "string"))).toEqual(
        new Set(["foi"]),
      );
    // The first page once: asked when the pause ends, not again when the hits are shown.
    await new Promise((r) => setTimeout(r, 100));
    const firstPages = transport()
      .callsOf("plugin:sql|select")
      .filter(
        (c) => String(c.args.query).includes("LIMIT") && !String(c.args.query).includes("MATCH"),
      );
    expect(firstPages).toHaveLength(1);
  });

  it("shows its state instead of hits: waiting, nothing found, a failure, nothing typed", async () => {
    languageDatabase(transport(), "en", VERSES);
    // Holds the search query until released, to see the waiting text.
    const held: (() => void)[] = [];
    const release = () => held.splice(0).forEach((r) => r());
    const original = transport().call.bind(transport());
    vi.spyOn(transport(), "call").mockImplementation(async (cmd, args) => {
      if (cmd === "plugin:sql|select" && String(args.query).includes("LIKE")) {
        await new Promise<void>((r) => held.push(r));
      }
      return original(cmd, args);
    });
    show();
    await openAndType("zzz");
    await waitFor(() => expect(status()).toBe("Loading, please wait..."));
    // Released until the count, the first page and their fallbacks have all gone through.
    await waitFor(() => {
      act(() => release());
      expect(status()).toBe("No results....");
    });

    // Emptied: no hits and no message.
    await user().click(screen.getByRole("button", { name: "Reset" }));
    expect((screen.getByRole("searchbox") as HTMLInputElement).value).toBe("");
    await waitFor(() => expect(status()).toBe(""));
    expect(screen.queryByRole("button", { name: "Reset" })).toBeNull();
  });

  it("says so when the search fails", async () => {
    languageDatabase(transport(), "en", "DROP TABLE verses;");
    vi.spyOn(console, "error").mockImplementation(() => {});
    show();
    await openAndType("foi");
    await waitFor(() => expect(status()).toBe("Search not found!"));
    expect(hitRows()).toEqual([]);
  });

  it("opens the chosen verse in the reader from another screen", async () => {
    languageDatabase(transport(), "en", VERSES);
    show();
    await openAndType("(");
    await waitFor(() => expect(hitRows()).toHaveLength(2));
    expect(seen.path).toBe("/hymns");
    const hit = screen.getByRole("button", { name: /^\[t12\.v5\]/ });
    expect(hit.style.fontSize).toBe("20px");
    await user().click(hit);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(seen).toEqual({ number: "12", verseNumber: "5", path: "/sermons" });
  });

  it("keeps accents as typed while its exact-accents switch is on", async () => {
    languageDatabase(transport(), "en", VERSES);
    show();
    await openAndType("ecoute");
    await waitFor(() => expect(hitRows().map((h) => h.marks)).toEqual([["écoute"]]));
    const exact = screen.getByRole("switch", { name: "Exact accents" });
    expect(exact.getAttribute("aria-checked")).toBe("false");
    await user().click(exact);
    expect(exact.getAttribute("aria-checked")).toBe("true");
    await waitFor(() => expect(status()).toBe("No results...."));
    const field = screen.getByRole("searchbox", { name: "Search" });
    await user().clear(field);
    await user().type(field, "ÉCOUTE");
    await waitFor(() => expect(hitRows().map((h) => h.marks)).toEqual([["écoute"]]));
    // Off again: the first answer comes back from the cache.
    await user().click(screen.getByText("Exact accents"));
    expect(exact.getAttribute("aria-checked")).toBe("false");
    await user().clear(field);
    await user().type(field, "ecoute");
    await waitFor(() => expect(hitRows().map((h) => h.marks)).toEqual([["écoute"]]));
  });

  it("leaves one timing mark of each kind however many searches are made", async () => {
    languageDatabase(transport(), "en", VERSES);
    show();
    await openAndType("foi");
    await waitFor(() => expect(hitRows()).toHaveLength(3));
    const field = screen.getByRole("searchbox", { name: "Search" });
    for (const text of ["croira", "écoute", "voir"]) {
      await user().clear(field);
      await user().type(field, text);
      await waitFor(() =>
        expect(hitRows().map((h) => h.marks)).toEqual([[text.replace("v", "V")]]),
      );
    }
    // A mark stays in the page until cleared: one per search would grow all day.
    for (const name of ["verse-search-asked", "verse-search-answered"])
      expect(performance.getEntriesByName(name, "mark")).toHaveLength(1);
  });

  it("keeps its text and hits while closed", async () => {
    languageDatabase(transport(), "en", VERSES);
    show();
    await openAndType("foi");
    await waitFor(() => expect(hitRows()).toHaveLength(3));
    await user().click(screen.getByRole("button", { name: "Close" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    const asked = transport().callsOf("plugin:sql|select").length;

    await user().click(screen.getByRole("button", { name: "open search" }));
    expect((screen.getByRole("searchbox") as HTMLInputElement).value).toBe("foi");
    expect(hitRows()).toHaveLength(3);
    // Reopening shows what was there; the database is asked again only to refresh it.
    expect(transport().callsOf("plugin:sql|select").length).toBeLessThanOrEqual(asked + 1);
  });

  it("draws only the rows in view of thousands of hits, fetches them as it scrolls, and moves with the arrows", async () => {
    languageDatabase(transport(), "en", "", (db) => {
      db.exec("INSERT INTO sermons (id, number, chapter, title) VALUES (1, 1, 'Tl.1', 'Un')");
      const insert = db.prepare(
        "INSERT INTO verses (id, sermon_id, number, content) VALUES (?, 1, ?, ?)",
      );
      for (let i = 1; i <= 3000; i += 1) insert.run(i, i, `verset ${i} de la foi`);
    });
    show();
    await openAndType("foi");
    await waitFor(() => expect(status()).toBe("Verses found: 3000"));
    const drawn = hitRows();
    expect(drawn.length).toBeGreaterThan(5);
    expect(drawn.length).toBeLessThan(40);
    expect(drawn[0]?.text).toBe("[t1.v3000] verset 3000 de la foi");

    await user().keyboard("{ArrowDown}");
    expect(document.activeElement?.textContent).toBe("[t1.v3000] verset 3000 de la foi");
    await user().keyboard("{ArrowDown}");
    expect(document.activeElement?.textContent).toBe("[t1.v2999] verset 2999 de la foi");
    await user().keyboard("{ArrowUp}{ArrowUp}");
    expect(document.activeElement).toBe(screen.getByRole("searchbox"));

    // The first page came with the count; the last hit is fetched when the list gets there.
    const pages = () =>
      transport()
        .callsOf("plugin:sql|select")
        .filter((c) => String(c.args.query).includes("LIMIT"))
        .map((c) => (c.args.values as unknown[]).slice(-2));
    expect(pages()).not.toContainEqual([50, 2950]);
    const list = screen.getByTestId("verse-hits");
    list.scrollTop = 1e7; // past the end: the last rows
    list.dispatchEvent(new Event("scroll"));
    await waitFor(() => expect(hitRows().at(-1)?.text).toBe("[t1.v1] verset 1 de la foi"));
    expect(pages()).toContainEqual([50, 2950]);
    expect(pages()).not.toContainEqual([50, 1500]);
  });
});
