import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { testI18n } from "../../lib/testing/test-i18n";
import { SearchableSelect, type SelectItem } from "./searchable-select";

const countries: SelectItem[] = [
  { id: "3", libelle: "Côte d'Ivoire" },
  { id: 7, libelle: "France" },
  { id: 12, libelle: "Gabon" },
  { id: 15, libelle: "Congo" },
];

beforeAll(async () => {
  await testI18n();
  // jsdom has no layout; the popover only needs to be told sizes never change.
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  };
});

afterEach(cleanup);

function renderSelect() {
  const onChoose = vi.fn();
  render(
    <SearchableSelect
      title="Countries"
      items={countries}
      columnName="libelle"
      type="country"
      onChoose={onChoose}
    />,
  );
  return { onChoose, trigger: screen.getByRole("button", { name: "Countries" }) };
}

describe("SearchableSelect", () => {
  it("filters without regard to case or accents from a focused box, and reports the choice with an integer id", async () => {
    const { onChoose, trigger } = renderSelect();
    const user = userEvent.setup();
    await user.click(trigger);
    const box = screen.getByRole("textbox", { name: "Countries" });
    expect(document.activeElement).toBe(box);
    expect(screen.getAllByRole("option")).toHaveLength(4);

    await user.type(box, "ON");
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual(["Gabon", "Congo"]);
    // Accents folded as every search folds them.
    await user.clear(box);
    await user.type(box, "COTE");
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual(["Côte d'Ivoire"]);
    await user.clear(box);
    await user.type(box, "d'IVO");
    await user.click(screen.getByRole("option", { name: "Côte d'Ivoire" }));
    expect(onChoose).toHaveBeenCalledWith({ id: 3, type: "country" });
    expect(trigger.textContent).toBe("Côte d'Ivoire");

    // The filter starts empty again.
    await user.click(trigger);
    expect((screen.getByRole("textbox") as HTMLInputElement).value).toBe("");
    expect(screen.getAllByRole("option")).toHaveLength(4);
  });

  it("closes on Escape and forgets the filter", async () => {
    const { onChoose, trigger } = renderSelect();
    const user = userEvent.setup();
    await user.click(trigger);
    await user.type(screen.getByRole("textbox"), "fra");
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("listbox")).toBeNull();
    await user.click(trigger);
    expect((screen.getByRole("textbox") as HTMLInputElement).value).toBe("");
    expect(onChoose).not.toHaveBeenCalled();
  });

  it("reaches the items from the box with the arrow keys", async () => {
    const { onChoose, trigger } = renderSelect();
    const user = userEvent.setup();
    await user.click(trigger);
    await user.keyboard("{ArrowDown}{ArrowDown}{Enter}");
    expect(onChoose).toHaveBeenCalledWith({ id: 7, type: "country" });
  });

  it.each(["en", "fr"])(
    "says No results found in English when nothing matches (%s)",
    async (lng) => {
      const i18n = await testI18n();
      await i18n.changeLanguage(lng);
      try {
        const { trigger } = renderSelect();
        const user = userEvent.setup();
        await user.click(trigger);
        await user.type(screen.getByRole("textbox"), "zzz");
        expect(screen.queryAllByRole("option")).toHaveLength(0);
        expect(screen.getByText("No results found")).toBeTruthy();
      } finally {
        await i18n.changeLanguage("en");
      }
    },
  );
});
