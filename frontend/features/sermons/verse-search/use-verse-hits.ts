// The verses that contain the typed text, asked once typing has paused: the first page and how
// many there are at once, the other pages when the list scrolls to them.
import { useQueries, useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback, useState } from "react";
import { useDebouncedValue } from "../../../shared/lib/hooks/use-debounced-value";
import type { VerseHit } from "../../../shared/lib/queries/content-types";
import type { Order } from "../../../shared/lib/data/pagination";
import { TABLE_NAMES } from "../../../shared/lib/queries/table-names";
import { countVerses, findVerses } from "../queries/verses";

export const SEARCH_DELAY_MS = 300;
/** Hits per request: a few screens of rows. */
const HIT_PAGE_SIZE = 50;

const ORDER: Order = { column: "id", direction: "DESC" };

interface FirstPage {
  text: string;
  exact: boolean;
  hits: VerseHit[];
}

const NONE: FirstPage = { text: "", exact: false, hits: [] };

function pageOf(lng: string, text: string, exact: boolean, page: number) {
  return findVerses(
    TABLE_NAMES.verses,
    lng,
    text,
    ORDER,
    { offset: page * HIT_PAGE_SIZE, limit: HIT_PAGE_SIZE },
    { exact },
  );
}

/** The latest mark of `name` alone: marks are kept until cleared, one per search would pile up. */
function markOnce(name: string) {
  performance.clearMarks(name);
  performance.mark(name);
}

function firstPageQuery(lng: string, text: string, exact: boolean) {
  return {
    queryKey: ["verse-search", lng, exact, text, 0],
    queryFn: async (): Promise<FirstPage> => {
      // Marks for the benchmark: where the time from keystroke to painted hits goes.
      markOnce("verse-search-asked");
      const hits = await pageOf(lng, text, exact, 0);
      markOnce("verse-search-answered");
      return { text, exact, hits };
    },
  };
}

/** The hits for `text`; `exact` keeps accents and marks as typed. */
export function useVerseHits(lng: string, text: string, exact = false) {
  const queryClient = useQueryClient();
  // The first page is asked from the pause's timer itself, so that no render and effect stand
  // between the end of the pause and the query.
  const settled = useDebouncedValue(text, SEARCH_DELAY_MS, (typed) => {
    void queryClient.prefetchQuery(firstPageQuery(lng, typed, exact));
  });
  // Painted without waiting for the count: counting reads every hit, the first page a screenful.
  // The timer asks every time typing pauses; this only takes up that answer, never asking again
  // itself once there is one.
  const first = useQuery({
    ...firstPageQuery(lng, settled, exact),
    staleTime: Infinity,
    // While a new text is asked, the hits of the last one stay on screen.
    placeholderData: (previous) => previous,
  });
  const counted = useQuery({
    queryKey: ["verse-search", lng, exact, settled, "count"],
    // After the first page, so that it never waits behind the count on the host's SQL thread.
    enabled: first.data?.text === settled && !first.isPlaceholderData,
    queryFn: async () => ({
      text: settled,
      exact,
      total: await countVerses(TABLE_NAMES.verses, lng, settled, { exact }),
    }),
    placeholderData: (previous) => previous,
  });
  const failed = first.isError || counted.isError;
  const shown = failed ? NONE : (first.data ?? NONE);
  // Until the count comes, the list is as long as the first page (exact when it is not full).
  const countKnown =
    counted.data !== undefined &&
    counted.data.text === shown.text &&
    counted.data.exact === shown.exact;
  const total = countKnown ? (counted.data?.total ?? 0) : shown.hits.length;

  // Pages past the first that the list has scrolled to, for the text shown.
  const [wanted, setWanted] = useState<{ text: string; pages: number[] }>({ text: "", pages: [] });
  const pages = wanted.text === shown.text ? wanted.pages : [];
  const loaded = useQueries({
    queries: pages.map((page) => ({
      queryKey: ["verse-search", lng, exact, shown.text, page],
      queryFn: () => pageOf(lng, shown.text, exact, page),
      staleTime: Infinity,
    })),
  });

  const hitAt = (index: number): VerseHit | undefined => {
    const page = Math.floor(index / HIT_PAGE_SIZE);
    const rows = page === 0 ? shown.hits : loaded[pages.indexOf(page)]?.data;
    return rows?.[index % HIT_PAGE_SIZE];
  };

  const shownText = shown.text;
  /** Asks for the pages holding rows `first` to `last`. */
  const showRange = useCallback(
    (first: number, last: number) => {
      const needed: number[] = [];
      for (let p = Math.floor(first / HIT_PAGE_SIZE); p <= Math.floor(last / HIT_PAGE_SIZE); p++) {
        if (p > 0) needed.push(p);
      }
      if (needed.length === 0) return;
      setWanted((w) => {
        const known = w.text === shownText ? w.pages : [];
        const added = needed.filter((p) => !known.includes(p));
        return added.length === 0 && w.text === shownText
          ? w
          : { text: shownText, pages: [...known, ...added] };
      });
    },
    [shownText],
  );

  return {
    count: total,
    /** `count` is the whole number of hits, not yet the first page's. */
    countKnown,
    /** The text the hits shown are for. */
    shownText,
    hitAt,
    showRange,
    loading: first.isFetching,
    failed,
    /** The answer is for the text now in the field. */
    answered: first.isSuccess && !first.isPlaceholderData && settled === text,
  };
}
