import type { Table } from "@tanstack/react-table";
import { useTranslation } from "react-i18next";
import { PageButtons, PageLine, PageSizeSelect } from "./pagination-controls";

/** The paging controls of a data table, over the rows the table holds. */
export function TablePaginationBar<Row>({ table }: { table: Table<Row> }) {
  const { t } = useTranslation();
  const { pageIndex, pageSize } = table.getState().pagination;
  const pages = table.getPageCount();
  return (
    <div className="flex flex-wrap items-center justify-between gap-x-6 gap-y-2 px-2">
      <div className="text-sm">
        {table.getPrePaginationRowModel().rows.length} {t("table.row")}
      </div>
      <div className="flex flex-wrap items-center gap-x-6 gap-y-2">
        {/* The size keeps the first row shown on the page shown (the table works that out). */}
        <PageSizeSelect value={pageSize} onChange={(size) => table.setPageSize(size)} />
        <PageLine page={pageIndex + 1} pages={pages} />
        <PageButtons
          onFirst={() => table.setPageIndex(0)}
          onPrevious={() => table.previousPage()}
          onNext={() => table.nextPage()}
          onLast={() => table.setPageIndex(pages - 1)}
          firstDisabled={!table.getCanPreviousPage()}
          previousDisabled={!table.getCanPreviousPage()}
          nextDisabled={!table.getCanNextPage()}
          lastDisabled={!table.getCanNextPage()}
        />
      </div>
    </div>
  );
}
