// @vitest-environment node
import { describe, expect, it } from "vitest";
import { roundHostProgress } from "./download-progress";
import { pageQuery, paginationOf, pagingOf } from "./pagination";
import { singular } from "./singular";

describe("paging contract", () => {
  it.each([
    // total, perPage, page → totalPages, first, last, prev, next
    [0, 10, 1, 0, null, null, null, null],
    [50, 10, 3, 5, 1, 5, 2, 4],
    [7, 10, 1, 1, null, null, null, null],
    [20, 10, 4, 2, 1, 2, 3, null],
    [21, 10, 1, 3, null, 3, null, 2],
    [30, 10, 1000, 3, 1, 3, 999, null],
  ])(
    "total %i, %i a page, page %i",
    (total, perPage, page, totalPages, first, last, prev, next) => {
      expect(paginationOf(total, perPage, page)).toEqual({
        meta: { total, perPage, currentPage: page, totalPages },
        links: { first, last, prev, next },
      });
    },
  );

  it.each([
    [{}, 10, 1],
    [{ per_page: "20" }, 20, 1],
    [{ per_page: 0 }, 10, 1],
    [{ per_page: "" }, 10, 1],
    [{ per_page: null, current_page: "3" }, 10, 3],
    [{ current_page: 1000 }, 10, 1000],
    // Pages below 1 would give a negative offset and a "previous" page 0.
    [{ current_page: 0 }, 10, 1],
    [{ per_page: -5, current_page: -2 }, 10, 1],
  ])("reads %j as %i a page, page %i", (params, perPage, currentPage) => {
    expect(pagingOf(params)).toEqual({ perPage, currentPage });
  });
});

describe("page query text", () => {
  it.each([
    ["SELECT * FROM t", [], undefined, 'SELECT * FROM t ORDER BY "id" DESC LIMIT ? OFFSET ?'],
    [
      "SELECT * FROM t",
      ["a = ?", "(b LIKE ? OR c LIKE ?)"],
      { column: "order", direction: "ASC" as const },
      'SELECT * FROM t WHERE a = ? AND (b LIKE ? OR c LIKE ?)  ORDER BY "order" ASC LIMIT ? OFFSET ?',
    ],
    [
      "SELECT * FROM t",
      ["a = ?"],
      { column: "number", direction: "desc" as const },
      'SELECT * FROM t WHERE a = ?  ORDER BY "number" DESC LIMIT ? OFFSET ?',
    ],
  ])("%s with %j", (base, conditions, order, expected) => {
    expect(pageQuery(base, conditions, order)).toBe(expected);
  });

  it.each([
    { column: 'id" DESC; DROP TABLE t; --', direction: "ASC" },
    { column: "id", direction: "ASC; DROP TABLE t" },
  ])("refuses an order that would change the SQL: %j", (order) => {
    expect(() => pageQuery("SELECT * FROM t", [], order as never)).toThrow(/Invalid/);
  });
});

describe("download figures", () => {
  it.each([
    [0, 1048576, { percent: 0, downloadSize: 0, totalSize: 1 }],
    [1, 200, { percent: 1, downloadSize: 0, totalSize: 0 }], // 0.5 % rounds up
    [524288, 3145728, { percent: 17, downloadSize: 0.5, totalSize: 3 }],
    [3145728, 3145728, { percent: 100, downloadSize: 3, totalSize: 3 }],
    [1101005, 2202010, { percent: 50, downloadSize: 1.1, totalSize: 2.1 }],
  ])("%i of %i bytes", (received, total, expected) => {
    const record = {
      id: "d",
      file_path: "/x.db",
      percent: (received / total) * 100,
      downloaded_mb: received / 1048576,
      total_mb: total / 1048576,
      status: "Downloading" as const,
    };
    expect(roundHostProgress(record)).toEqual(expected);
  });
});

describe("singular of a table name", () => {
  it.each([
    ["countries", "country"],
    ["cities", "city"],
    ["brothers", "brother"],
    ["verses", "verse"],
    ["sings", "sing"],
    ["", ""],
  ])("%s → %s", (table, expected) => {
    expect(singular(table)).toBe(expected);
  });
});
