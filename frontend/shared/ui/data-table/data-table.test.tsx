import { cleanup, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import type { Paginated } from "../../lib/data/pagination";
import { initI18n } from "../../lib/i18n/i18n";
import { LanguageProvider } from "../../lib/i18n/language-context";
import { DataTable, type DataColumn } from "./data-table";
import { compareForSort } from "./natural-order";
import { QueryPaginationBar } from "./query-pagination-bar";
import { SortToggle } from "./sort-toggle";

interface Hymn {
  id: number;
  title: string | null;
}

const COLUMNS: DataColumn<Hymn>[] = [
  {
    id: "title",
    key: "title",
    header: (sort) => <SortToggle label="Title" sort={sort} />,
    cell: (row) => row.title ?? "",
  },
  { id: "actions", header: "Actions", cell: (row) => <button type="button">open {row.id}</button> },
];

const numbered = (count: number): Hymn[] =>
  Array.from({ length: count }, (_, i) => ({ id: i + 1, title: `Hymn ${i + 1}` }));

function showTable(rows: Hymn[] | undefined) {
  const onFilter = vi.fn();
  function Screen() {
    const [filter, setFilter] = useState("");
    return (
      <DataTable
        columns={COLUMNS}
        rows={rows}
        filter={filter}
        onFilterChange={(text) => {
          setFilter(text);
          onFilter(text);
        }}
        filterPlaceholder="Filter by title..."
      />
    );
  }
  render(
    <LanguageProvider>
      <Screen />
    </LanguageProvider>,
  );
  return onFilter;
}

const shownTitles = () =>
  screen
    .getAllByRole("row")
    .slice(1)
    .map((row) => within(row).getAllByRole("cell")[0]?.textContent);
const button = (name: string) => screen.getByRole("button", { name }) as HTMLButtonElement;
const buttonStates = () =>
  ["1ère page", "previous", "next", "Dernière page"].map((name) => button(name).disabled);
const text = (pattern: RegExp) => screen.getByText(pattern).textContent;

beforeAll(() => initI18n());
afterEach(cleanup);

describe("natural order", () => {
  it.each([
    ["digit runs by value", ["Hymn 10", "Hymn 9", "Hymn 1"], ["Hymn 1", "Hymn 9", "Hymn 10"]],
    ["runs inside the text", ["a10b2", "a9b10", "a9b9"], ["a9b9", "a9b10", "a10b2"]],
    ["case ignored, equal keep their order", ["b", "B", "a", "A"], ["a", "A", "b", "B"]],
    ["numbers by value", [100, 9, 20], [9, 20, 100]],
    ["missing values last", [null, "b", undefined, "a"], ["a", "b", null, undefined]],
  ])("sorts %s", (_case, values, expected) => {
    expect([...values].sort((a, b) => compareForSort(a, b, false))).toEqual(expected);
  });

  it("keeps missing values last when the order is turned round", () => {
    const descending = ["a", null, "c"].sort((a, b) => -compareForSort(a, b, true));
    expect(descending).toEqual(["c", "a", null]);
  });
});

describe("data table", () => {
  it("with no rows shows one 'No results.' row, 0 row(s), Page 1 / 0 and no way to move", () => {
    showTable(undefined);
    const rows = screen.getAllByRole("row");
    expect(rows).toHaveLength(2);
    const cell = within(rows[1] as HTMLElement).getByRole("cell");
    expect(cell.textContent).toBe("No results.");
    expect(cell.getAttribute("colspan")).toBe("2");
    expect(text(/row\(s\)$/)).toBe("0 row(s)");
    expect(text(/^Page/)).toBe("Page 1 / 0");
    expect(buttonStates()).toEqual([true, true, true, true]);
  });

  it("pages 25 rows by 10 and keeps the first row in view when the size changes", async () => {
    showTable(numbered(25));
    const user = userEvent.setup();
    expect(text(/row\(s\)$/)).toBe("25 row(s)");
    expect(shownTitles()).toHaveLength(10);
    expect(buttonStates()).toEqual([true, true, false, false]);

    await user.click(button("Dernière page"));
    expect(text(/^Page/)).toBe("Page 3 / 3");
    expect(shownTitles()).toEqual(["Hymn 21", "Hymn 22", "Hymn 23", "Hymn 24", "Hymn 25"]);
    expect(buttonStates()).toEqual([false, false, true, true]);

    // Rows 21 to 30 shown; with 20 a page, row 21 is on page 2.
    await user.selectOptions(screen.getByRole("combobox", { name: "Lines per page" }), "20");
    expect(text(/^Page/)).toBe("Page 2 / 2");
    expect(shownTitles()[0]).toBe("Hymn 21");

    await user.click(button("previous"));
    expect(text(/^Page/)).toBe("Page 1 / 2");
    await user.click(button("next"));
    await user.click(button("1ère page"));
    expect(text(/^Page/)).toBe("Page 1 / 2");
    expect(
      [...screen.getByRole("combobox", { name: "Lines per page" }).querySelectorAll("option")].map(
        (o) => o.textContent,
      ),
    ).toEqual(["10", "20", "30", "40", "50", "100", "150", "200", "500", "1000", "2000", "5000"]);
  });

  it("sorts by the toggle ascending, descending, ascending, back on the first page", async () => {
    showTable([
      { id: 1, title: "Hymn 10" },
      { id: 2, title: null },
      { id: 3, title: "hymn 9" },
      ...numbered(12).map((h) => ({ ...h, id: h.id + 10, title: `Zeal ${h.id}` })),
    ]);
    const user = userEvent.setup();
    await user.click(button("next"));
    expect(text(/^Page/)).toBe("Page 2 / 2");

    const toggle = screen.getByRole("button", { name: "Title" });
    await user.click(toggle);
    expect(text(/^Page/)).toBe("Page 1 / 2");
    expect(shownTitles().slice(0, 3)).toEqual(["hymn 9", "Hymn 10", "Zeal 1"]);
    expect(screen.getAllByRole("columnheader")[0]?.getAttribute("aria-sort")).toBe("ascending");

    await user.click(toggle);
    expect(shownTitles().slice(0, 3)).toEqual(["Zeal 12", "Zeal 11", "Zeal 10"]);
    await user.click(button("next"));
    // The row without a title stays last.
    expect(shownTitles().slice(-3)).toEqual(["Hymn 10", "hymn 9", ""]);

    await user.click(toggle);
    expect(screen.getAllByRole("columnheader")[0]?.getAttribute("aria-sort")).toBe("ascending");
    expect(shownTitles()[0]).toBe("hymn 9");
  });

  it("hands every keystroke of the filter box to the screen and does not filter itself", async () => {
    const onFilter = showTable(numbered(3));
    await userEvent.type(screen.getByRole("textbox", { name: "Filter by title..." }), "zz");
    expect(onFilter.mock.calls).toEqual([["z"], ["zz"]]);
    expect(shownTitles()).toHaveLength(3);
  });
});

describe("data table with a reset key", () => {
  it("starts afresh on the first page at ten a page when the key changes, the filter box keeping its focus", async () => {
    // The screen narrows the rows itself and keys the table on their number.
    function Screen() {
      const [filter, setFilter] = useState("");
      const rows = numbered(45).filter((h) => h.title?.includes(filter));
      return (
        <DataTable
          columns={COLUMNS}
          rows={rows}
          filter={filter}
          onFilterChange={setFilter}
          filterPlaceholder="Filter by title..."
          resetKey={rows.length}
        />
      );
    }
    render(
      <LanguageProvider>
        <Screen />
      </LanguageProvider>,
    );
    const user = userEvent.setup();
    await user.selectOptions(screen.getByRole("combobox", { name: "Lines per page" }), "20");
    await user.click(button("next"));
    expect(text(/^Page/)).toBe("Page 2 / 3");

    const box = screen.getByRole("textbox", { name: "Filter by title..." });
    // "Hymn 1" leaves 1 and 10 to 19: eleven rows, back to page 1 of 2 at ten a page.
    await user.type(box, "Hymn 1");
    expect(text(/^Page/)).toBe("Page 1 / 2");
    expect(shownTitles()).toHaveLength(10);
    expect(document.activeElement).toBe(box);
  });
});

describe("query pagination bar", () => {
  const page = (currentPage: number, totalPages: number, perPage = 10) => ({
    meta: { total: totalPages * perPage, perPage, currentPage, totalPages },
    links: {
      first: currentPage > 1 ? 1 : null,
      prev: currentPage > 1 ? currentPage - 1 : null,
      next: currentPage < totalPages ? currentPage + 1 : null,
      last: totalPages > 1 ? totalPages : null,
    },
  });

  function showBar(pagination: Paginated<unknown>["pagination"]) {
    const onRequest = vi.fn();
    render(
      <LanguageProvider>
        <QueryPaginationBar pagination={pagination} onRequest={onRequest} />
      </LanguageProvider>,
    );
    return onRequest;
  }

  it("on page 1 of 1 offers no move", () => {
    showBar(page(1, 1));
    expect(text(/^Page/)).toBe("Page 1 / 1");
    expect(buttonStates()).toEqual([true, true, true, true]);
  });

  it("asks for the page of each link, the last page again from the last page", async () => {
    const onRequest = showBar(page(3, 3));
    expect(buttonStates()).toEqual([false, false, true, false]);
    const user = userEvent.setup();
    for (const name of ["1ère page", "previous", "Dernière page"]) await user.click(button(name));
    expect(onRequest.mock.calls).toEqual([
      [{ page: 1, per_page: 10 }],
      [{ page: 2, per_page: 10 }],
      [{ page: 3, per_page: 10 }],
    ]);
  });

  it("keeps the page number when the size changes, and leaves an unoffered size blank", async () => {
    const onRequest = showBar(page(5, 6, 12));
    const select = screen.getByRole("combobox", { name: "Lines per page" }) as HTMLSelectElement;
    expect(select.value).toBe("");
    await userEvent.selectOptions(select, "100");
    expect(onRequest.mock.calls).toEqual([[{ per_page: 100, page: 5 }]]);
  });
});

describe("the table by keyboard", () => {
  /** Every element Tab reaches, from the start of the page to its end. */
  async function tabStops(user: ReturnType<typeof userEvent.setup>): Promise<string[]> {
    (document.activeElement as HTMLElement | null)?.blur();
    const seen: string[] = [];
    for (;;) {
      await user.tab();
      const at = document.activeElement;
      if (!at || at === document.body) return seen;
      seen.push(at.getAttribute("aria-label") ?? at.textContent ?? "");
    }
  }

  it("is one Tab stop for all its rows' controls, with the arrow keys between them", async () => {
    showTable(numbered(5));
    const user = userEvent.setup();
    expect((await tabStops(user)).filter((name) => name.startsWith("open "))).toEqual(["open 1"]);

    button("open 1").focus();
    for (const [key, name] of [
      ["{ArrowDown}", "open 2"],
      ["{End}", "open 5"],
      ["{ArrowUp}", "open 4"],
      ["{Home}", "open 1"],
    ] as const) {
      await user.keyboard(key);
      expect(document.activeElement, key).toBe(button(name));
    }
    // The control used last is the table's Tab stop.
    await user.keyboard("{ArrowDown}");
    expect((await tabStops(user)).filter((name) => name.startsWith("open "))).toEqual(["open 2"]);
  });
});
