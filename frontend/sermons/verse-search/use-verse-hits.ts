// The verses that contain the typed text, asked once typing has paused.
import { useQuery } from "@tanstack/react-query";
import { useDebouncedValue } from "../../core/app/use-debounced-value";
import type { VerseHit } from "../../core/queries/content-types";
import { TABLE_NAMES } from "../../core/queries/table-names";
import { findVerses } from "../../core/queries/verses";

export const SEARCH_DELAY_MS = 300;

const NO_HITS: VerseHit[] = [];

export function useVerseHits(lng: string, text: string) {
  const settled = useDebouncedValue(text, SEARCH_DELAY_MS);
  const query = useQuery({
    queryKey: ["verse-search", lng, settled],
    queryFn: () =>
      findVerses(TABLE_NAMES.verses, lng, settled, { column: "id", direction: "DESC" }),
    // While a new text is asked, the hits of the last one stay on screen.
    placeholderData: (previous) => previous,
  });
  return {
    hits: query.data ?? NO_HITS,
    loading: query.isFetching,
    failed: query.isError,
    /** The answer is for the text now in the field. */
    answered: query.isSuccess && !query.isPlaceholderData && settled === text,
  };
}
