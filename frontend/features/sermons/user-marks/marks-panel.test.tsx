// The panel of marks in the reader, over the real SQLite user store of the test double: every
// language's marks newest first, the unplaced with their quote, the filters, and a mark chosen
// opening its sermon at its verse.
import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { marksImport } from "../../../shared/lib/user-store/client";
import { mark } from "../../../shared/lib/user-store/testing/sample-mark";
import { band, installReader } from "../reader/testing/reader-harness";

const { seen, show } = installReader();

const MARKS = [
  mark({ id: "m-old", sermon: 2, verse: 1, quote: "Le semeur sort tôt", color: 0, updated: 100 }),
  mark({
    id: "m-new",
    sermon: 1,
    verse: 5,
    kind: "note",
    quote: "la flamme",
    color: null,
    note: "Le feu du dedans",
    updated: 300,
  }),
  mark({
    id: "m-gone",
    sermon: 1,
    verse: 9,
    quote: "une phrase ôtée",
    placed: false,
    updated: 200,
  }),
  mark({ id: "m-en", lang: "en-us", sermon: 1, verse: 3, quote: "the light", updated: 400 }),
];

const rows = () =>
  within(screen.getByRole("list", { name: "Surlignages, notes et signets" }))
    .queryAllByRole("button")
    .map((b) => b.getAttribute("data-mark"));

describe("the panel of marks", () => {
  it("lists the marks newest first, filters them, and opens the one chosen at its verse", async () => {
    await marksImport(MARKS);
    show();
    fireEvent.click(
      within(await band()).getByRole("button", { name: "Surlignages, notes et signets" }),
    );
    const panel = await screen.findByRole("dialog");
    // The language in force first.
    await waitFor(() => expect(rows()).toEqual(["m-new", "m-gone", "m-old"]));
    const gone = screen.getByText("une phrase ôtée").closest("button")!;
    expect(gone.textContent).toContain("Introuvable dans le texte actuel");

    const language = within(panel).getByRole("combobox", { name: "Langue" });
    fireEvent.change(language, { target: { value: "" } });
    expect(rows()).toEqual(["m-en", "m-new", "m-gone", "m-old"]);
    // Another language's mark says how to open it.
    const english = screen.getByText("the light").closest("button")!;
    expect(english.disabled).toBe(true);
    expect(english.textContent).toContain("Choisissez cette langue pour l'ouvrir.");

    fireEvent.change(within(panel).getByRole("combobox", { name: "Couleur" }), {
      target: { value: "0" },
    });
    expect(rows()).toEqual(["m-old"]);
    fireEvent.change(within(panel).getByRole("combobox", { name: "Couleur" }), {
      target: { value: "" },
    });
    fireEvent.change(within(panel).getByRole("searchbox", { name: "Chercher dans les marques" }), {
      target: { value: "FEU" },
    });
    expect(rows()).toEqual(["m-new"]);
    fireEvent.change(within(panel).getByRole("textbox", { name: "N° de prédication" }), {
      target: { value: "2" },
    });
    expect(rows()).toEqual([]);
    expect(within(panel).getByText("Aucune marque ne correspond.")).toBeTruthy();
    fireEvent.change(within(panel).getByRole("textbox", { name: "N° de prédication" }), {
      target: { value: "1" },
    });

    fireEvent.click(screen.getByText("la flamme").closest("button")!);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(seen.state.number).toBe("1");
    expect(seen.state.verseNumber).toBe("5");
  });

  it("says there are no marks yet in an empty store", async () => {
    show();
    fireEvent.click(
      within(await band()).getByRole("button", { name: "Surlignages, notes et signets" }),
    );
    expect(
      await screen.findByText(
        "Aucune marque pour l'instant : sélectionnez des mots d'une prédication pour les surligner ou y ajouter une note.",
      ),
    ).toBeTruthy();
  });
});
