// The reader on the sample French database, through the test double of the host: what it shows,
// its verse marks and search, the chips' jumps, a change of language, and its database arriving.
// Its verse links are tested beside it (verse-link-activation.test.tsx).
import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import Database from "better-sqlite3";
import { readFileSync, rmSync } from "node:fs";
import { describe, expect, it, vi } from "vitest";
import { setContentApiBase } from "../../../shared/lib/bridge/testing/test-bridge";
import { startContentService } from "../../../shared/lib/sync/testing/content-service";
import { band, installReader, verse } from "./testing/reader-harness";

const { transport, seen, show, frenchDatabase } = installReader();

const sermonSelects = () =>
  transport()
    .callsOf("plugin:sql|select")
    .filter((c) => String(c.args.query).startsWith("SELECT * FROM sermons")).length;

describe("the sermon reader", () => {
  it("shows the band, the picture, the verses as articles with their number, and the closing note", async () => {
    show();
    const header = await band();
    expect(within(header).getByRole("heading", { level: 1 }).textContent).toBe(
      "Lumière (Tl.1) : La lumière qui ne s'éteint pas",
    );
    expect(within(header).getByRole("button", { name: "Télécharger pdf" })).toBeTruthy();
    expect(within(header).getByRole("searchbox", { name: "Chercher" })).toBeTruthy();
    expect(
      within(header).getByRole("button", { name: /^Jouer Lumière : La lumière/ }),
    ).toBeTruthy();

    const list = screen.getByRole("list", { name: "La lumière qui ne s'éteint pas" });
    expect(list.style.fontSize).toBe("18px");
    expect(within(list).getAllByRole("article")).toHaveLength(8);
    expect(verse(1).textContent).toContain("Introduction");
    expect(verse(1).querySelector("b")?.textContent).toBe("Frères et sœurs");
    expect(
      within(verse(5))
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["[Tl.12v3-5]", "[Tl.4v 10]"]);
    expect(
      within(verse(3))
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual([
      "Télécharger Écouter Le Passage(1)",
      "Télécharger Regarder La Vidéo(Tl01 Verset 3)(2)",
      "Télécharger Notes D'étude(Tl01 Notes)(3)",
    ]);
    expect(within(verse(6)).getByRole("button").textContent).toBe("Télécharger Écouter Le Passage");

    const picture = await screen.findByRole("img");
    const note = screen.getByText(/Cette prédication se poursuit/);
    // The picture comes before the verses.
    expect(picture.compareDocumentPosition(list) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    expect(list.compareDocumentPosition(note) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
  });

  it("gives every block of text its own direction: the title, each verse and its heading, the note", async () => {
    show();
    const header = await band();
    const blocks = [
      within(header).getByRole("heading", { level: 1 }),
      within(header).getByRole("searchbox"),
      ...screen.getAllByRole("article").flatMap((a) => [...a.querySelectorAll("h2, p")]),
      screen.getByText(/Cette prédication se poursuit/),
    ];
    expect(blocks.length).toBeGreaterThan(10);
    expect(blocks.filter((b) => b.getAttribute("dir") !== "auto").map((b) => b.outerHTML)).toEqual(
      [],
    );
  });

  it("puts sermon 9's picture after its closing note", async () => {
    show({ number: "9" });
    const picture = await screen.findByRole("img");
    const note = screen.getByText(/Suite de « La lumière/);
    expect(note.compareDocumentPosition(picture) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
  });

  it("drops scripts and event handlers from verse text", async () => {
    show({ number: "2" });
    await band();
    expect(verse(3).textContent).toContain("Mais la patience fait partie de la récolte.");
    expect(document.querySelector("article script, article img, [onerror]")).toBeNull();
  });

  it("marks the verse named, brings it to the centre, and never marks verse 1", async () => {
    show({ number: "12", verseNumber: "7" });
    await band();
    await waitFor(() => expect(seen.scrolled).toContainEqual({ verse: "7", block: "center" }));
    expect(verse(7).getAttribute("data-marked")).toBe("true");
    expect(document.querySelectorAll("[data-marked]")).toHaveLength(1);

    act(() => seen.state.setVerseNumber("1"));
    await waitFor(() => expect(seen.scrolledToTop).toBe(1));
    expect(document.querySelectorAll("[data-marked]")).toHaveLength(0);
  });

  it('reports a verse past the end: "Maison ne contient pas de verset 15"', async () => {
    show({ number: "12", verseNumber: "15" });
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByRole("heading").textContent).toBe("Recherche introuvable !");
    expect(dialog.textContent).toContain("Maison ne contient pas de verset 15");
    expect(seen.scrolled).toEqual([]);

    fireEvent.click(within(dialog).getByRole("button", { name: "Fermer" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    act(() => seen.state.setVerseNumber("5"));
    act(() => seen.state.setVerseNumber("15"));
    expect((await screen.findByRole("dialog")).textContent).toContain(
      "Maison ne contient pas de verset 15",
    );
  });

  it("searches inside the sermon: three letters mark the first verse and every other occurrence, markup kept", async () => {
    show();
    await band();
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      fireEvent.change(screen.getByRole("searchbox"), { target: { value: "SEM" } });
      expect(seen.state.search).toBe("SEM");
      expect(seen.state.verseNumber).toBe("2");
      expect(verse(2).getAttribute("data-marked")).toBe("true");
      expect(verse(2).querySelectorAll("mark")).toHaveLength(0);
      // Verse 4: the link and the bold text inside it stay whole around the mark.
      const link = verse(4).querySelector("a");
      expect(link?.getAttribute("href")).toBe("https://www.prophettolmar.org/fr-fr/notes");
      expect(link?.querySelector("b > mark")?.textContent).toBe("sem");
      expect(link?.textContent).toBe("le site de l'assemblée");
      expect(verse(8).querySelector("mark")?.textContent).toBe("sem");
      seen.scrolled = [];
      await vi.advanceTimersByTimeAsync(100);
      expect(seen.scrolled).toContainEqual({ verse: "2", block: "center" });

      fireEvent.change(screen.getByRole("searchbox"), { target: { value: " se " } });
      expect(seen.state.verseNumber).toBe("");
      expect(document.querySelectorAll("article mark")).toHaveLength(0);

      fireEvent.change(screen.getByRole("searchbox"), { target: { value: "introuvable" } });
      expect(seen.state.verseNumber).toBe("");
      expect(document.querySelectorAll("article mark")).toHaveLength(0);
    } finally {
      vi.useRealTimers();
    }
  });

  it("follows a chip to another sermon, and within the sermon shown without loading it again", async () => {
    const db = new Database(frenchDatabase());
    db.prepare(
      "INSERT INTO concordances (num_pred, num_verset, concordance) VALUES (12, 2, ?)",
    ).run("Voir [Tl.12v9]");
    db.close();
    show();
    await band();
    fireEvent.click(within(verse(5)).getByRole("button", { name: "[Tl.12v3-5]" }));
    expect([seen.state.number, seen.state.verseNumber]).toEqual(["12", "3"]);
    await waitFor(() =>
      expect(screen.getByRole("heading", { level: 1 }).textContent).toContain("(Tl.12)"),
    );
    await waitFor(() => expect(verse(3).getAttribute("data-marked")).toBe("true"));

    const loads = sermonSelects();
    const nine = verse(9);
    seen.scrolled = [];
    fireEvent.click(within(verse(2)).getByRole("button", { name: "[Tl.12v9]" }));
    await waitFor(() => expect(seen.scrolled).toContainEqual({ verse: "9", block: "center" }));
    expect(verse(9)).toBe(nine);
    expect(nine.getAttribute("data-marked")).toBe("true");
    expect(sermonSelects()).toBe(loads);

    // The same chip again: nothing changes, the verse is brought back into view all the same.
    seen.scrolled = [];
    fireEvent.click(within(verse(2)).getByRole("button", { name: "[Tl.12v9]" }));
    expect(seen.scrolled).toContainEqual({ verse: "9", block: "center" });
  });

  it("reports a sermon that is not there with the language's name", async () => {
    show({ number: "abc" });
    await screen.findByText("Il n'y a actuellement aucune prédication disponible en: Français");
  });

  it("starts over from sermon 1 when the language changes", async () => {
    show({ number: "12", verseNumber: "7", search: "maison" });
    await band();
    act(() =>
      seen.language.setDefaultLangue({ name: "English", lang: "en-en", translation: "en" }),
    );
    expect([seen.state.number, seen.state.verseNumber, seen.state.search]).toEqual(["1", "", ""]);
    await waitFor(() =>
      expect(screen.getByRole("heading", { level: 1 }).textContent).toBe(
        "Light (Tl.1) : The light that does not go out",
      ),
    );
  });
});

describe("the reader while its language database is fetched", () => {
  it("shows the progress dialog without a way out until the database is there, then the sermon", async () => {
    const service = await startContentService();
    try {
      service.databases.set("fr-fr", new Uint8Array(readFileSync(frenchDatabase())));
      service.chunk = 2 * 1024;
      setContentApiBase(service.url);
      rmSync(frenchDatabase());
      show();
      const dialog = await screen.findByRole("dialog");
      expect(within(dialog).getByRole("heading").textContent).toBe(
        "Téléchargement de la langue en cours, veuillez patienter.",
      );
      expect(within(dialog).queryByRole("button")).toBeNull();
      await waitFor(
        () =>
          expect(within(dialog).getByRole("heading").textContent).toBe(
            "Téléchargement terminé! Veuillez fermer la fenêtre!",
          ),
        { timeout: 10000 },
      );
      expect(dialog.textContent).toContain("100%");
      await band();
      fireEvent.click(within(dialog).getByRole("button", { name: "Fermer" }));
      await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
      expect(screen.getByRole("heading", { level: 1 }).textContent).toContain("(Tl.1)");
    } finally {
      await service.close();
    }
  });

  it("ends the database dialog failed when the download fails, and tries again from it", async () => {
    const service = await startContentService();
    try {
      const sound = new Uint8Array(readFileSync(frenchDatabase()));
      service.databases.set("fr-fr", new TextEncoder().encode("<html>maintenance</html>"));
      setContentApiBase(service.url);
      rmSync(frenchDatabase());
      show();
      const dialog = await screen.findByRole("dialog");
      await waitFor(
        () =>
          expect(within(dialog).getByRole("heading").textContent).toBe(
            // The sermon query sees only that the database is missing, not why.
            "La langue n'a pas pu être téléchargée. Une erreur inattendue s'est produite.",
          ),
        { timeout: 10000 },
      );
      service.databases.set("fr-fr", sound);
      fireEvent.click(within(dialog).getByRole("button", { name: "Réessayer" }));
      await waitFor(
        () =>
          expect(within(dialog).getByRole("heading").textContent).toBe(
            "Téléchargement terminé! Veuillez fermer la fenêtre!",
          ),
        { timeout: 10000 },
      );
      fireEvent.click(within(dialog).getByRole("button", { name: "Fermer" }));
      await waitFor(() =>
        expect(screen.getByRole("heading", { level: 1 }).textContent).toContain("(Tl.1)"),
      );
    } finally {
      await service.close();
    }
  });
});
