// One page of a gallery (photos or videos) for the current language: the typed search once it
// has settled and the page the pagination bars asked for.
import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { useDebouncedValue } from "../../lib/hooks/use-debounced-value";
import type { Order, Paginated } from "../../lib/data/pagination";
import { useLanguage } from "../../lib/i18n/language-context";
import type { MediaItem } from "../../lib/queries/content-types";
import type { ListParams } from "../../lib/queries/list-params";
import { TABLE_NAMES } from "../../lib/queries/table-names";
import type { PageRequest } from "../data-table/query-pagination-bar";

const GALLERY_PAGE_SIZE = 12;

export type MediaLister = (
  table: string,
  locale: string,
  params: ListParams,
  order?: Order,
) => Promise<Paginated<MediaItem>>;

export interface MediaPage {
  search: string;
  setSearch: (text: string) => void;
  /** Replaces the paging state; the search text is left as it is (and the page with it). */
  request: (page: PageRequest) => void;
  result: Paginated<MediaItem> | undefined;
  /** No answer for the current request yet, or the query failed. */
  loading: boolean;
  /** The query is running (rather than failed). */
  fetching: boolean;
}

export function useMediaPage(
  kind: "photos" | "videos",
  list: MediaLister,
  searchDelayMs: number,
): MediaPage {
  const { lng } = useLanguage();
  const [search, setSearch] = useState("");
  const [paging, setPaging] = useState<PageRequest>({ per_page: GALLERY_PAGE_SIZE, page: 1 });
  const settled = useDebouncedValue(search, searchDelayMs);
  const query = useQuery({
    queryKey: [kind, lng, paging.per_page, paging.page, settled],
    queryFn: () =>
      list(
        TABLE_NAMES[kind],
        lng,
        { ...paging, search: settled },
        { column: "id", direction: "DESC" },
      ),
  });
  // A search typed on a later page may have fewer pages: show its first rather than a blank one.
  // Set while rendering, so the blank page is never drawn.
  const pages = query.data?.pagination.meta.totalPages;
  if (pages !== undefined && paging.page > 1 && paging.page > pages)
    setPaging({ ...paging, page: 1 });

  return {
    search,
    setSearch,
    request: setPaging,
    result: query.data,
    loading: query.isPending || query.isError,
    fetching: query.isFetching,
  };
}
