// The parallel view in the reader on the sample databases: the band's switch, verse beside verse
// with each column's language, a gap for a verse one language lacks, the marked verse and search
// marks in both columns, the second column's own chips, and a sermon the second language lacks.
import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import Database from "better-sqlite3";
import path from "node:path";
import { describe, expect, it } from "vitest";
import { band, installReader } from "../reader/testing/reader-harness";

const { transport, seen, show } = installReader();

const englishDatabase = () => path.join(transport().directory("AppData"), "en/vigil9q4x_en.db");
const inEnglish = (n: number) => screen.getByRole("article", { name: `English, N° Verset ${n}` });
const inFrench = (n: number) => screen.getByRole("article", { name: `Français, N° Verset ${n}` });

/** Chooses `name` in the band's second-language menu, as a user does. */
async function chooseSecond(name: string) {
  const header = await band();
  const user = userEvent.setup();
  await user.click(await within(header).findByRole("button", { name: "Deuxième langue" }));
  const menu = await screen.findByRole("menu", { name: "Deuxième langue" });
  await user.click(within(menu).getByRole("menuitemradio", { name }));
  return menu;
}

async function chooseEnglish() {
  const header = await band();
  const user = userEvent.setup();
  await user.click(await within(header).findByRole("button", { name: "Deuxième langue" }));
  const menu = await screen.findByRole("menu", { name: "Deuxième langue" });
  expect(
    within(menu)
      .getAllByRole("menuitemradio")
      .map((o) => o.textContent),
  ).toEqual(["Une seule langue", "English", "Español", "Português"]);
  await user.click(within(menu).getByRole("menuitemradio", { name: "English" }));
  await screen.findByRole("article", { name: "English, N° Verset 3" });
}

/** Each row of the view as "number:French/English", "-" for a gap. */
const rows = () =>
  [...document.querySelectorAll<HTMLElement>("[data-row]")].map((row) => {
    const cells = [...row.children].map((cell) => (cell.querySelector("article") ? "v" : "-"));
    return `${row.dataset.row}:${cells.join("/")}`;
  });

describe("the parallel view", () => {
  it("shows each verse beside its translation, each column in its own language, and keeps the choice", async () => {
    show();
    await chooseEnglish();
    expect(inFrench(3).closest("[lang]")?.getAttribute("lang")).toBe("fr-FR");
    expect(inEnglish(3).closest("[lang]")?.getAttribute("lang")).toBe("en-EN");
    expect(inEnglish(3).closest("[dir]")?.getAttribute("dir")).toBe("ltr");
    expect(inEnglish(3).textContent).toContain("light makes no noise");
    // Verse by verse in reading order: French 3, then English 3, then French 4.
    const order = [...document.querySelectorAll("article")].map((a) =>
      a.getAttribute("aria-label"),
    );
    const at = order.indexOf("Français, N° Verset 3");
    expect(order.slice(at, at + 3)).toEqual([
      "Français, N° Verset 3",
      "English, N° Verset 3",
      "Français, N° Verset 4",
    ]);
    expect(
      screen
        .getAllByRole("heading", { level: 2 })
        .map((h) => h.textContent)
        .slice(0, 2),
    ).toEqual([
      "Lumière (Tl.1) : La lumière qui ne s'éteint pas",
      "Light (Tl.1) : The light that does not go out",
    ]);
    await waitFor(() =>
      expect(
        transport()
          .callsOf("plugin:user|setting_set")
          .map((c) => c.args),
      ).toEqual([{ key: "reader.second_language", value: "en-en" }]),
    );
  });

  it("opens in the kept second language, and a single language once that is chosen", async () => {
    const first = show();
    await chooseEnglish();
    first.unmount();
    const second = show();
    await screen.findByRole("article", { name: "English, N° Verset 3" });
    await chooseSecond("Une seule langue");
    await waitFor(() => expect(screen.getByRole("article", { name: "N° Verset 3" })).toBeTruthy());
    await waitFor(() =>
      expect(transport().callsOf("plugin:user|setting_set").at(-1)?.args).toEqual({
        key: "reader.second_language",
        value: null,
      }),
    );
    second.unmount();
    show();
    await band();
    // The store answers before the installed languages are scanned; wait for the switch.
    await screen.findByRole("button", { name: "Deuxième langue" });
    expect(screen.queryByRole("article", { name: /^English/ })).toBeNull();
    expect(screen.getByRole("article", { name: "N° Verset 3" })).toBeTruthy();
  });

  it("leaves a gap where the second language lacks a verse", async () => {
    const db = new Database(englishDatabase());
    db.prepare("DELETE FROM verses WHERE sermon_id = 205 AND number = 4").run();
    db.close();
    show();
    await chooseEnglish();
    expect(rows()).toEqual([
      "1:v/v",
      "2:v/v",
      "3:v/v",
      "4:v/-",
      "5:v/v",
      "6:v/v",
      "7:v/v",
      "8:v/v",
    ]);
  });

  it("marks the verse asked for and the search in both columns, and follows the navigator", async () => {
    show({ number: "12", verseNumber: "3", search: "mai" });
    await chooseEnglish();
    expect(inFrench(3).getAttribute("data-marked")).toBe("true");
    expect(inEnglish(3).getAttribute("data-marked")).toBe("true");
    expect(document.querySelectorAll('[data-column="fr-fr"] mark').length).toBeGreaterThan(0);
    seen.state.setNumber("1");
    await waitFor(() =>
      expect(screen.getAllByRole("heading", { level: 2 })[1]!.textContent).toBe(
        "Light (Tl.1) : The light that does not go out",
      ),
    );
  });

  it("lets the second column's chips lead as the reader's own do, with previews in its language", async () => {
    show();
    await chooseEnglish();
    const chip = within(inEnglish(2)).getByRole("button", { name: "[Tl.3v5]" });
    chip.focus();
    const card = await screen.findByRole("group", { name: "Aperçu : [Tl.3v5]" });
    await waitFor(() => expect(card.textContent).toContain("Path (Tl.3)"));
    fireEvent.click(chip);
    await waitFor(() => expect([seen.state.number, seen.state.verseNumber]).toEqual(["3", "5"]));
  });

  it("says so when the second language lacks the sermon", async () => {
    const db = new Database(englishDatabase());
    db.prepare("UPDATE sermons SET number = 99 WHERE number = 1").run();
    db.close();
    show();
    await chooseSecond("English");
    await screen.findByText("Cette prédication n'existe pas dans cette langue.");
    expect(inFrench(3)).toBeTruthy();
  });
});
