import type { Paginated } from "../../lib/data/pagination";
import { PageButtons, PageLine, PageSizeSelect } from "./pagination-controls";

export interface PageRequest {
  page: number;
  per_page: number;
}

export interface QueryPaginationBarProps {
  pagination: Paginated<unknown>["pagination"];
  /** The screen keeps the request and queries again. */
  onRequest: (request: PageRequest) => void;
}

/** The paging controls of a paged query: every control asks the screen for another page. */
export function QueryPaginationBar({ pagination, onRequest }: QueryPaginationBarProps) {
  const { meta, links } = pagination;
  const go = (link: number | null) => onRequest({ page: link ?? 1, per_page: meta.perPage });
  return (
    <div className="flex flex-wrap items-center justify-end gap-x-6 gap-y-2 px-2">
      {/* The page number stays as it is, even past the new last page. */}
      <PageSizeSelect
        value={meta.perPage}
        onChange={(size) => onRequest({ per_page: size, page: meta.currentPage })}
      />
      <PageLine page={meta.currentPage} pages={meta.totalPages} />
      <PageButtons
        onFirst={() => go(links.first)}
        onPrevious={() => go(links.prev)}
        onNext={() => go(links.next)}
        onLast={() => go(links.last)}
        firstDisabled={links.first === null}
        previousDisabled={links.prev === null}
        nextDisabled={links.next === null}
        lastDisabled={links.last === null}
      />
    </div>
  );
}
