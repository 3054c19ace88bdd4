// What a preview card says about a reference, from the target sermon as loaded (or its failure).
import { ModelNotFoundError } from "../../../shared/lib/data/load-model";
import type { Reference } from "../queries/concordance";
import type { SermonWithVerses } from "../queries/sermons";
import { distinctVerses } from "../reader/reader-verses";
import { previewExcerpt } from "./preview-excerpt";
import { referencedVerses } from "./reference-verses";

export type PreviewState =
  | { kind: "loading" }
  | { kind: "shown"; title: string; html: string }
  | { kind: "missing-sermon" }
  | { kind: "missing-verse" }
  | { kind: "failed" };

/** Whether the reference leads nowhere: its chip then says so instead of opening a page. */
export function leadsNowhere(state: PreviewState): boolean {
  return state.kind === "missing-sermon" || state.kind === "missing-verse";
}

/** The card's content once the target has loaded (`sermon`) or failed (`error`). */
export function previewState(
  reference: Reference,
  sermon: SermonWithVerses | undefined,
  error: unknown,
  search: string,
  markClass: string,
): PreviewState {
  if (!Number.isInteger(reference.sermon_number) || reference.sermon_number <= 0)
    return { kind: "missing-sermon" };
  if (error !== null && error !== undefined)
    return error instanceof ModelNotFoundError ? { kind: "missing-sermon" } : { kind: "failed" };
  if (!sermon) return { kind: "loading" };
  const verses = distinctVerses(sermon.verses);
  const wanted = referencedVerses(reference.label);
  // A tag without a verse list (or verse 0) names the sermon itself: its opening verses.
  const named =
    wanted.length === 0 || wanted[0] === 0
      ? verses
      : verses.filter((verse) => wanted.includes(verse.number));
  if (named.length === 0) return { kind: "missing-verse" };
  return {
    kind: "shown",
    title: `${sermon.chapter} (Tl.${sermon.number}) : ${sermon.title}`,
    html: previewExcerpt(named, search, markClass),
  };
}
