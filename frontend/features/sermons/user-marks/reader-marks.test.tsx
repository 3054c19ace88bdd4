// The reader's own marks on the sample French sermon, through the test double of the host and its
// real SQLite user store: words chosen in verse 3 highlighted, the highlight opened and noted, the
// note kept across a new start of the store, deletion asked first and undone; the keyboard's way.
import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { marksList } from "../../../shared/lib/user-store/client";
import { installReader, verse } from "../reader/testing/reader-harness";
import { quotedWithReference } from "./new-mark";

const { transport, show } = installReader();

beforeEach(() => {
  // jsdom lays nothing out; the bar only needs a box to stand by.
  Range.prototype.getBoundingClientRect = () => new DOMRect(100, 300, 200, 20);
});

/** Chooses `words` in verse `n`'s text as a mouse drag would, and ends the press. */
function choose(n: number, words: string): void {
  const text = verse(n).querySelector("[data-verse-text]")!;
  const node = [...text.childNodes].find((c) => c.textContent?.includes(words))!;
  const at = node.textContent!.indexOf(words);
  const range = document.createRange();
  range.setStart(node, at);
  range.setEnd(node, at + words.length);
  const selection = window.getSelection()!;
  selection.removeAllRanges();
  selection.addRange(range);
  fireEvent.pointerUp(text);
}

const bar = () => screen.findByRole("toolbar", { name: "Marquer les mots choisis" });
const drawn = (n: number) =>
  [...verse(n).querySelectorAll<HTMLElement>("mark[data-mark-id]")].map((m) => m.textContent);

describe("marks in the reader", () => {
  it("highlights chosen words, opens the highlight to note it, deletes it after asking, and undoes that", async () => {
    show();
    await screen.findAllByRole("article");
    choose(3, "la lumière ne fait pas de bruit");
    fireEvent.click(within(await bar()).getByRole("button", { name: "Surligner en vert" }));

    await waitFor(() => expect(drawn(3)).toEqual(["la lumière ne fait pas de bruit"]));
    const [stored] = await marksList("fr-fr");
    expect(stored).toMatchObject({
      kind: "highlight",
      lang: "fr-fr",
      sermon: 1,
      verse: 3,
      start: 26,
      end: 57,
      quote: "la lumière ne fait pas de bruit",
      before: "Écoutez bien ce passage : ",
      after: ", et pourtant tout le monde la voit.",
      color: 1,
      note: null,
      placed: true,
    });
    expect(screen.queryByRole("toolbar")).toBeNull();

    // A click on the highlight opens it; its note is kept with it.
    const highlight = verse(3).querySelector("mark[data-mark-id]")!;
    fireEvent.pointerUp(highlight);
    const dialog = await screen.findByRole("dialog");
    fireEvent.change(within(dialog).getByRole("textbox", { name: "Votre note" }), {
      target: { value: "  À relire dimanche  " },
    });
    fireEvent.click(within(dialog).getByRole("button", { name: "Enregistrer" }));
    await waitFor(async () =>
      expect((await marksList("fr-fr"))[0]?.note).toBe("À relire dimanche"),
    );

    // A new start of the store reads the same mark from its file.
    transport().userStore.close();
    expect(await marksList("fr-fr")).toEqual([
      expect.objectContaining({ id: stored!.id, note: "À relire dimanche", color: 1 }),
    ]);

    fireEvent.pointerUp(verse(3).querySelector("mark[data-mark-id]")!);
    fireEvent.click(
      within(await screen.findByRole("dialog")).getByRole("button", { name: "Supprimer" }),
    );
    // Asked first: cancelling keeps it.
    fireEvent.click(await screen.findByRole("button", { name: "Annuler" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(await marksList("fr-fr")).toHaveLength(1);

    fireEvent.pointerUp(verse(3).querySelector("mark[data-mark-id]")!);
    fireEvent.click(
      within(await screen.findByRole("dialog")).getByRole("button", { name: "Supprimer" }),
    );
    expect(await screen.findByText("Supprimer ?")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Confirmer" }));
    const undo = await screen.findByRole("status");
    expect(undo.textContent).toContain("Marque supprimée.");
    expect(await marksList("fr-fr")).toEqual([]);
    await waitFor(() => expect(drawn(3)).toEqual([]));

    fireEvent.click(within(undo).getByRole("button", { name: "Annuler" }));
    await waitFor(() => expect(drawn(3)).toEqual(["la lumière ne fait pas de bruit"]));
    // Back exactly as it was, times included.
    const [back] = await marksList("fr-fr");
    expect(back).toEqual({ ...stored, note: "À relire dimanche", updated: back!.updated });
    expect(back!.created).toBe(stored!.created);
  });

  it("writes a note on new words only once it has a text", async () => {
    show();
    await screen.findAllByRole("article");
    choose(5, "la flamme");
    fireEvent.click(within(await bar()).getByRole("button", { name: "Note" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByText("la flamme")).toBeTruthy();
    fireEvent.click(within(dialog).getByRole("button", { name: "Enregistrer" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(await marksList("fr-fr")).toEqual([]);

    choose(5, "la flamme");
    fireEvent.click(within(await bar()).getByRole("button", { name: "Note" }));
    fireEvent.change(within(await screen.findByRole("dialog")).getByRole("textbox"), {
      target: { value: "Le feu du dedans" },
    });
    fireEvent.click(screen.getByRole("button", { name: "Enregistrer" }));
    await waitFor(() => expect(drawn(5)).toEqual(["la flamme"]));
    expect(await marksList("fr-fr")).toEqual([
      expect.objectContaining({ kind: "note", verse: 5, color: null, note: "Le feu du dedans" }),
    ]);
  });

  it("serves the focused verse from the keyboard: Enter opens the bar on it, Escape gives the focus back", async () => {
    show();
    await screen.findAllByRole("article");
    const third = verse(3);
    act(() => third.focus());
    fireEvent.keyDown(third, { key: "ArrowDown" });
    expect(document.activeElement).toBe(verse(4));
    fireEvent.keyDown(verse(4), { key: "ArrowUp" });
    expect(document.activeElement).toBe(third);

    fireEvent.keyDown(third, { key: "Enter" });
    const toolbar = await bar();
    await waitFor(() =>
      expect(document.activeElement).toBe(within(toolbar).getAllByRole("button")[0]),
    );
    fireEvent.keyDown(document.activeElement!, { key: "ArrowLeft" });
    expect(document.activeElement).toBe(
      within(toolbar).getByRole("button", { name: "Copier avec la référence" }),
    );
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(screen.queryByRole("toolbar")).toBeNull();
    expect(document.activeElement).toBe(third);

    fireEvent.keyDown(third, { key: "F10", shiftKey: true });
    fireEvent.click(within(await bar()).getByRole("button", { name: "Signet" }));
    await waitFor(() =>
      expect(within(verse(3)).getByRole("img", { name: "Verset marqué d'un signet" })).toBeTruthy(),
    );
    const [bookmark] = await marksList("fr-fr");
    expect(bookmark).toMatchObject({ kind: "bookmark", verse: 3, start: 0, color: null });
    expect(bookmark!.quote.startsWith("Écoutez bien ce passage")).toBe(true);
    expect(document.activeElement).toBe(verse(3));
  });
});

describe("quotedWithReference", () => {
  it.each([
    [{ chapter: "Lumière", number: 1 }, 3, "la lumière — Lumière (Tl.1) v.3"],
    [{ chapter: null, number: 12 }, 40, "la lumière — (Tl.12) v.40"],
  ])("%j verse %i", (sermon, verse, text) => {
    expect(quotedWithReference("la lumière", sermon, verse)).toBe(text);
  });
});
