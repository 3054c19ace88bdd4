// Previews of concordance chips in the reader on the sample French database: the hover delay,
// the focus, Escape, opening from the card, search marks kept, and targets that do not exist.
import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import Database from "better-sqlite3";
import { describe, expect, it } from "vitest";
import { band, installReader, verse } from "../reader/testing/reader-harness";
import { HOVER_DELAY_MS } from "./previewed-chip";

const { seen, show, frenchDatabase } = installReader();

const chip = (n: number, label: string) => within(verse(n)).getByRole("button", { name: label });
const card = (label: string) => screen.queryByRole("group", { name: `Aperçu : ${label}` });
const shownCard = (label: string) =>
  screen.findByRole("group", { name: `Aperçu : ${label}` }, { timeout: 3000 });

function addReferences(rows: [number, number, string][]) {
  const db = new Database(frenchDatabase());
  const insert = db.prepare(
    "INSERT INTO concordances (num_pred, num_verset, concordance) VALUES (?, ?, ?)",
  );
  for (const row of rows) insert.run(...row);
  db.close();
}

describe("concordance chip previews", () => {
  it("open after the pointer rests on the chip, show the target's title and verse, and close when it leaves", async () => {
    show();
    await band();
    const started = performance.now();
    fireEvent.pointerEnter(chip(2, "[Tl.3v5]"));
    expect(card("[Tl.3v5]")).toBeNull();
    const shown = await shownCard("[Tl.3v5]");
    expect(performance.now() - started).toBeGreaterThanOrEqual(HOVER_DELAY_MS - 5);
    await waitFor(() =>
      expect(shown.textContent).toContain("Chemin (Tl.3) : Le chemin étroit de la patience"),
    );
    expect(shown.querySelector("[data-preview-text]")?.textContent).toBe(
      "5 Reprenez courage, vous qui êtes fatigués du voyage : le repos est au bout du chemin.",
    );
    expect(chip(2, "[Tl.3v5]").getAttribute("aria-describedby")).toBe(shown.id);
    fireEvent.pointerLeave(chip(2, "[Tl.3v5]").parentElement!);
    expect(card("[Tl.3v5]")).toBeNull();
    expect(seen.state.number).toBe("1");
  });

  it("open on focus, close on Escape, and lead to the target from the card's button", async () => {
    show();
    await band();
    act(() => chip(5, "[Tl.12v3-5]").focus());
    const shown = await shownCard("[Tl.12v3-5]");
    await waitFor(() => expect(shown.querySelector("[data-preview-text]")).not.toBeNull());
    // Verses 3 to 5 of sermon 12, in order.
    const text = shown.querySelector("[data-preview-text]")!.textContent!;
    expect(text.indexOf("3 ")).toBe(0);
    expect(text.indexOf(" 4 ")).toBeGreaterThan(0);
    expect(text.indexOf(" 5 ")).toBeGreaterThan(text.indexOf(" 4 "));

    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(card("[Tl.12v3-5]")).toBeNull();
    expect(seen.state.number).toBe("1");

    fireEvent.pointerEnter(chip(5, "[Tl.12v3-5]"));
    const again = await shownCard("[Tl.12v3-5]");
    fireEvent.click(await within(again).findByRole("button", { name: "Ouvrir" }));
    await waitFor(() => expect([seen.state.number, seen.state.verseNumber]).toEqual(["12", "3"]));
  });

  it("let Enter on the focused chip lead on as a click does, the card shown meanwhile", async () => {
    show();
    await band();
    const user = userEvent.setup();
    act(() => chip(2, "[Tl.3v5]").focus());
    await waitFor(() =>
      expect(card("[Tl.3v5]")?.querySelector("[data-preview-text]")).not.toBeNull(),
    );
    await user.keyboard("{Enter}");
    await waitFor(() => expect([seen.state.number, seen.state.verseNumber]).toEqual(["3", "5"]));
  });

  it("serve the sermon a closing note names: its title and opening verses, then the sermon itself", async () => {
    show();
    await band();
    const mention = screen.getByRole("button", { name: "Tl.9" });
    expect(mention.closest("p[dir]")?.textContent).toContain("Cette prédication se poursuit");
    fireEvent.pointerEnter(mention);
    const shown = await shownCard("Tl.9");
    await waitFor(() => expect(shown.textContent).toContain("(Tl.9) :"));
    expect(shown.querySelector("[data-preview-text]")?.textContent).toMatch(/^1 /);
    fireEvent.click(mention);
    await waitFor(() => expect(seen.state.number).toBe("9"));
  });

  it("keep the reader's search marks", async () => {
    show({ search: "courage" });
    await band();
    act(() => chip(2, "[Tl.3v5]").focus());
    const shown = await shownCard("[Tl.3v5]");
    await waitFor(() => expect(shown.querySelector("mark")?.textContent).toBe("courage"));
  });

  it.each([
    ["[Tl.99v1]", "La prédication 99 n'existe pas."],
    ["[Tl.3v40]", "La prédication 3 n'a pas de verset 40."],
  ])(
    "say that %s leads nowhere, and a click leaves the reader where it is",
    async (label, said) => {
      addReferences([[1, 3, `Voir ${label}`]]);
      show();
      await band();
      act(() => chip(3, label).focus());
      const shown = await shownCard(label);
      await waitFor(() => expect(shown.textContent).toBe(said));
      fireEvent.click(chip(3, label));
      await waitFor(() => expect(card(label)?.textContent).toBe(said));
      expect([seen.state.number, seen.state.verseNumber]).toEqual(["1", ""]);
    },
  );
});
