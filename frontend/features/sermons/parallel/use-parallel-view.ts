// Everything the second column needs: the chosen language, the sermon in it with its picture,
// and its own verse links (downloaded and played as in that language's reader).
import { useCallback } from "react";
import type { Link } from "../queries/sermon-schema";
import { useLinkActivation } from "../reader/use-link-activation";
import type { ParallelColumn } from "./parallel-columns";
import { useSecondLanguage } from "./use-second-language";
import { useSecondSermon } from "./use-second-sermon";

export function useParallelView(readerLocale: string, number: string) {
  const { offered, second, choose } = useSecondLanguage(readerLocale);
  const { sermon, verses, picture, missing } = useSecondSermon(second?.locale ?? null, number);
  const { percents, activate } = useLinkActivation(sermon?.id ?? 0, second?.locale);
  const onLink = useCallback(
    (link: Link, verseId: number) => {
      activate(link, verseId).catch((error: unknown) => console.error(error));
    },
    [activate],
  );
  const column: ParallelColumn | null = second
    ? { language: second, sermon, verses, picture, percents, onLink, missing }
    : null;
  return { offered, second, choose, column };
}
