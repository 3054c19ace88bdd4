// The target sermon of a reference, loaded once the pointer rests on its chip (so it is ready
// when the hover delay ends) or the chip takes the focus; kept a while, as sermons rarely change.
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import type { Reference } from "../queries/concordance";
import { loadSermon, type SermonWithVerses } from "../queries/sermons";
import { previewState, type PreviewState } from "./preview-state";

const KEPT_MS = 5 * 60 * 1000;

function previewQuery(locale: string, reference: Reference) {
  const number = String(reference.sermon_number);
  return {
    queryKey: ["sermon-preview", locale, number] as const,
    queryFn: () => loadSermon("sermons", locale, { column: "number", value: number }),
    // A sermon that does not exist is said at once, not after the cache's retries.
    retry: false,
    staleTime: KEPT_MS,
  };
}

export function useReferencePreview(
  locale: string,
  reference: Reference,
  wanted: boolean,
  search: string,
  markClass: string,
): { state: PreviewState; settle: () => Promise<PreviewState> } {
  const client = useQueryClient();
  const valid = Number.isInteger(reference.sermon_number) && reference.sermon_number > 0;
  const query = useQuery<SermonWithVerses>({
    ...previewQuery(locale, reference),
    enabled: wanted && valid,
  });
  const state = previewState(reference, query.data, query.error, search, markClass);

  /** The state once the target has been looked up (at once when it already was). */
  const settle = useCallback(async (): Promise<PreviewState> => {
    if (!valid) return previewState(reference, undefined, undefined, search, markClass);
    try {
      const sermon = await client.fetchQuery<SermonWithVerses>(previewQuery(locale, reference));
      return previewState(reference, sermon, undefined, search, markClass);
    } catch (error) {
      return previewState(reference, undefined, error, search, markClass);
    }
  }, [client, locale, reference, valid, search, markClass]);

  return { state, settle };
}
