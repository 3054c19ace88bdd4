// A framed table of rows handed over whole: sorted and paged here, filtered by the screen.
import {
  flexRender,
  getCoreRowModel,
  getPaginationRowModel,
  getSortedRowModel,
  useReactTable,
  type CellContext,
  type ColumnDef,
  type HeaderContext,
  type SortingState,
} from "@tanstack/react-table";
import { useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useRovingFocus } from "../../lib/keyboard/roving-focus";
import { compareForSort } from "./natural-order";
import { DEFAULT_PAGE_SIZE } from "./page-sizes";
import { TablePaginationBar } from "./table-pagination-bar";

export interface SortState {
  sorted: false | "asc" | "desc";
  /** Ascending when unsorted or descending, descending when ascending: never back to unsorted. */
  toggle: () => void;
}

export interface DataColumn<Row> {
  /** Unique among the columns. */
  id: string;
  /** The row field that holds the column's value, used for sorting; none for an actions column. */
  key?: keyof Row & string;
  /** A catalogue text, a control (given the column's sort state), or nothing. */
  header?: ReactNode | ((sort: SortState) => ReactNode);
  cell: (row: Row) => ReactNode;
}

export interface DataTableProps<Row> {
  columns: readonly DataColumn<Row>[];
  /** All the rows; an absent list counts as empty. */
  rows: readonly Row[] | null | undefined;
  filter: string;
  /** Every keystroke, with the whole new text: the screen queries again with it. */
  onFilterChange: (text: string) => void;
  filterPlaceholder: string;
  /** A change of this value starts the paging afresh: first page, default page size. */
  resetKey?: unknown;
}

const NO_ROWS: never[] = [];

export function DataTable<Row>({
  columns,
  rows,
  filter,
  onFilterChange,
  filterPlaceholder,
  resetKey,
}: DataTableProps<Row>) {
  const { t } = useTranslation();
  const [sorting, setSorting] = useState<SortingState>([]);
  const descending = sorting[0]?.desc ?? false;

  const columnDefs = useMemo<ColumnDef<Row>[]>(
    () =>
      columns.map((column) => ({
        id: column.id,
        accessorFn: column.key ? (row: Row) => row[column.key as keyof Row] : undefined,
        enableSorting: column.key !== undefined,
        // Missing values stay last in either direction, which the comparison needs to know.
        sortingFn: (a, b, id) => compareForSort(a.getValue(id), b.getValue(id), descending),
        meta: column,
        header: ColumnHead,
        cell: ColumnCell,
      })),
    [columns, descending],
  );

  // The application does not use the React compiler, which is what this warning is about.
  // eslint-disable-next-line react-hooks/incompatible-library
  const table = useReactTable<Row>({
    data: (rows ?? NO_ROWS) as Row[],
    columns: columnDefs,
    state: { sorting },
    onSortingChange: setSorting,
    enableMultiSort: false,
    enableSortingRemoval: false,
    // New rows or a new order start again from the first page.
    autoResetPageIndex: true,
    initialState: { pagination: { pageIndex: 0, pageSize: DEFAULT_PAGE_SIZE } },
    getCoreRowModel: getCoreRowModel(),
    getSortedRowModel: getSortedRowModel(),
    getPaginationRowModel: getPaginationRowModel(),
  });

  // Not a new table: the filter box keeps its focus while the user types.
  useEffect(() => {
    if (resetKey !== undefined) table.resetPagination(true);
  }, [resetKey, table]);

  const pageRows = table.getRowModel().rows;
  // The rows' controls are one Tab stop, with the arrow keys inside.
  const body = useRef<HTMLTableSectionElement>(null);
  useRovingFocus(body, { rows: "tr" });
  return (
    <div className="flex w-full flex-col gap-3">
      <input
        type="text"
        dir="auto"
        aria-label={filterPlaceholder}
        placeholder={filterPlaceholder}
        value={filter}
        onChange={(e) => onFilterChange(e.target.value)}
        className="w-full max-w-sm rounded-md border border-line bg-white px-3 py-2 text-sm text-black focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none dark:bg-neutral-700 dark:text-white"
      />
      <TablePaginationBar table={table} />
      <div className="overflow-x-auto rounded-md border border-line">
        <table className="w-full caption-bottom text-sm">
          <thead>
            {table.getHeaderGroups().map((group) => (
              <tr key={group.id} className="border-b border-line">
                {group.headers.map((header) => (
                  <th
                    key={header.id}
                    scope="col"
                    aria-sort={sortOf(header.column.getIsSorted())}
                    className="h-10 px-2 text-start align-middle font-medium"
                  >
                    {flexRender(header.column.columnDef.header, header.getContext())}
                  </th>
                ))}
              </tr>
            ))}
          </thead>
          <tbody ref={body}>
            {pageRows.length > 0 ? (
              pageRows.map((row) => (
                <tr
                  key={row.id}
                  className="border-b border-line/40 last:border-0 hover:bg-white/40 dark:hover:bg-neutral-700/60"
                >
                  {row.getVisibleCells().map((cell) => (
                    <td key={cell.id} dir="auto" className="p-2 align-middle">
                      {flexRender(cell.column.columnDef.cell, cell.getContext())}
                    </td>
                  ))}
                </tr>
              ))
            ) : (
              <tr>
                <td colSpan={columns.length} dir="auto" className="h-24 text-center">
                  {t("table.no_result")}
                </td>
              </tr>
            )}
          </tbody>
        </table>
      </div>
    </div>
  );
}

function sortOf(sorted: false | "asc" | "desc") {
  if (sorted === "asc") return "ascending";
  if (sorted === "desc") return "descending";
  return undefined;
}

// One component each for every head and cell, so that a change of the column definitions (the
// sort direction is part of them) redraws them instead of mounting new ones.
function ColumnHead<Row>({ column }: HeaderContext<Row, unknown>) {
  const { header } = column.columnDef.meta as DataColumn<Row>;
  if (typeof header !== "function") return header ?? null;
  return header({
    sorted: column.getIsSorted(),
    toggle: () => column.toggleSorting(column.getIsSorted() === "asc"),
  });
}

function ColumnCell<Row>({ row, column }: CellContext<Row, unknown>) {
  return (column.columnDef.meta as DataColumn<Row>).cell(row.original);
}
