// The same sermon in the second language, with its picture; none while no language is chosen.
import { useQuery } from "@tanstack/react-query";
import { useMemo } from "react";
import { ModelNotFoundError } from "../../../shared/lib/data/load-model";
import { loadSermon, type SermonWithVerses } from "../queries/sermons";
import { distinctVerses } from "../reader/reader-verses";
import { useSermonPicture } from "../reader/use-sermon-picture";

const RETRIES = 2;

export function useSecondSermon(locale: string | null, number: string) {
  const query = useQuery<SermonWithVerses>({
    queryKey: ["sermon-second", locale, number],
    queryFn: () => loadSermon("sermons", locale!, { column: "number", value: number }),
    enabled: locale !== null,
    // A sermon the language lacks is said at once; other failures are tried again.
    retry: (count, error) => !(error instanceof ModelNotFoundError) && count < RETRIES,
  });
  const sermon = locale === null ? undefined : query.data;
  const verses = useMemo(() => (sermon ? distinctVerses(sermon.verses) : []), [sermon]);
  const picture = useSermonPicture(locale ?? "", sermon?.cover);
  return { sermon, verses, picture, missing: query.isError, pending: query.isPending };
}
