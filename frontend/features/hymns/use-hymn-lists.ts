// The album list and the hymns of the current album, both from the common database. The hymn
// list follows the filter once typing has paused for a second.
import { keepPreviousData, useQuery } from "@tanstack/react-query";
import { useDebouncedValue } from "../../shared/lib/hooks/use-debounced-value";
import type { Album } from "../../shared/lib/queries/content-types";
import { listAlbums, listHymns, loadAlbum } from "./queries/hymns";
import { TABLE_NAMES } from "../../shared/lib/queries/table-names";

const HYMN_SEARCH_DELAY_MS = 1000;
const ALBUM_LIST_SIZE = 1000;
const HYMN_LIST_SIZE = 100;

const byOrder = { column: "order", direction: "ASC" } as const;

export function useAlbums(lng: string) {
  return useQuery({
    queryKey: ["albums", lng],
    queryFn: async () =>
      (
        await listAlbums(
          TABLE_NAMES.albums,
          lng,
          { is_active: true, per_page: ALBUM_LIST_SIZE, current_page: 1 },
          byOrder,
        )
      ).data,
  });
}

/** Until the album list is there, there is no current album and every album's hymns are listed. */
export function useHymns(lng: string, albumId: number | undefined, search: string) {
  const settled = useDebouncedValue(search, HYMN_SEARCH_DELAY_MS);
  return useQuery({
    queryKey: ["hymns", lng, albumId ?? null, settled, HYMN_LIST_SIZE],
    queryFn: async () =>
      (
        await listHymns(
          TABLE_NAMES.sings,
          lng,
          {
            is_active: true,
            album_id: albumId,
            search: settled,
            per_page: HYMN_LIST_SIZE,
            current_page: 1,
          },
          byOrder,
        )
      ).data,
    // The table (and the filter box being typed into) stays while the next list is fetched.
    placeholderData: keepPreviousData,
  });
}

/** A hymn's album, loaded for each row shown; shared by the rows of one album and the dialog. */
export function useHymnAlbum(lng: string, albumId: number | null | undefined) {
  return useQuery<Album>({
    queryKey: ["album", lng, albumId],
    queryFn: () => loadAlbum(lng, albumId!),
    enabled: albumId != null,
  });
}
