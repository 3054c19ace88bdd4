// The navigator's list: the first 500 active sermons for the request once typing pauses, and
// which of them are kept on disk, from one listing of the kept-files folder per answer.
import { useQuery } from "@tanstack/react-query";
import { useCallback, useMemo } from "react";
import { useDebouncedValue } from "../../../shared/lib/hooks/use-debounced-value";
import type { SortDirection } from "../../../shared/lib/data/pagination";
import { keptFilePath, keptFilesIn } from "../../../shared/lib/offline/offline-files";
import { keptFileTitle, sermonTitle } from "../../../shared/lib/player/track-category";
import type { Sermon } from "../queries/sermon-schema";
import { listSermons } from "../queries/sermons";
import { TABLE_NAMES } from "../../../shared/lib/queries/table-names";
import { FIELD_DELAY_MS } from "./use-followed-field";

const LIST_SIZE = 500;

export interface NavigatorRequest {
  order: SortDirection;
  search: string;
}

export function useSermonList(lng: string, order: SortDirection, search: string) {
  const request = useMemo<NavigatorRequest>(() => ({ order, search }), [order, search]);
  const settled = useDebouncedValue(request, FIELD_DELAY_MS);

  const list = useQuery({
    queryKey: ["sermon-navigator", lng, settled.order, settled.search],
    queryFn: () =>
      listSermons(
        TABLE_NAMES.sermons,
        lng,
        { per_page: LIST_SIZE, search: settled.search },
        { column: "number", direction: settled.order },
      ),
  });

  // The typed-number check compares with the highest active number, whatever the filter: the
  // count of a filtered list (or of numbers with gaps) would call existing sermons missing.
  const highest = useQuery({
    queryKey: ["sermon-highest", lng, list.dataUpdatedAt],
    queryFn: async () => {
      const top = await listSermons(
        TABLE_NAMES.sermons,
        lng,
        { per_page: 1 },
        { column: "number", direction: "DESC" },
      );
      return top.data[0]?.number ?? 0;
    },
    enabled: list.data !== undefined,
  });

  const kept = useQuery({
    // Listed again with every new answer of the list.
    queryKey: ["kept-sermons", lng, list.dataUpdatedAt],
    queryFn: () => keptFilesIn(lng, "Sermons"),
    enabled: list.data !== undefined,
    retry: false,
  });

  const sermons = useMemo(() => list.data?.data.slice(0, LIST_SIZE), [list.data]);
  // Sermon ids whose recording is on disk; names are worked out once per answer, not per render.
  const keptIds = useMemo(() => {
    const files = kept.data;
    if (!files || !sermons) return new Set<number>();
    return new Set(sermons.filter((s) => files.has(keptSermonPath(lng, s))).map((s) => s.id));
  }, [kept.data, sermons, lng]);
  const { refetch } = list;
  const refresh = useCallback(() => void refetch(), [refetch]);

  return {
    sermons,
    /** The highest active sermon number, once known. */
    highest: highest.data,
    failed: list.isError,
    loading: list.isFetching && list.data === undefined,
    keptIds,
    /** Lists again, after a download has started or finished. */
    refresh,
  };
}

/** Where a sermon's recording is kept, to look up in the folder's listing. */
function keptSermonPath(lng: string, sermon: Pick<Sermon, "chapter" | "title">): string {
  return keptFilePath(lng, "Sermons", keptFileTitle(sermonTitle(sermon)));
}
