import { memo, useMemo, type Ref } from "react";
import type { Link, Verse } from "../queries/sermon-schema";
import type { Reference } from "../queries/concordance";
import { markedHtml } from "../marks/marks";
import type { Mark } from "../../../shared/lib/user-store/types";
import { paintMarks } from "../user-marks/paint-marks";
import { VerseBookmark } from "../user-marks/verse-bookmark";
import { ConcordanceChips } from "./concordance-chips";
import { VerseLinks } from "./verse-links";
import { verseReferences } from "./reader-verses";

/** The in-sermon search highlight. */
const SEARCH_MARK_CLASS =
  "rounded-[0.25em] bg-yellow-300 px-[0.2em] py-[0.1em] text-inherit dark:bg-[#ca8a04] dark:text-white";

// Links inside the text look like links; in the marked verse they take its colours.
const LINK_COLOURS = "[&_a]:text-blue-700 dark:[&_a]:text-blue-300";

export interface VerseBlockProps {
  verse: Verse;
  /** Named "<label> <number>" for screen readers. */
  label: string;
  marked: boolean;
  /** The text to mark in the verse; "" for none. */
  search: string;
  /** Percent of the verse's last link download. */
  percent: number | undefined;
  /** The reader's own marks in this verse. */
  userMarks: readonly Mark[];
  onLink: (link: Link, verseId: number) => void;
  onReference: (reference: Reference) => void;
  articleRef?: Ref<HTMLElement>;
}

/** One verse: its heading, number and text, then its links and concordance chips. */
export const VerseBlock = memo(function VerseBlock({
  verse,
  label,
  marked,
  search,
  percent,
  userMarks,
  onLink,
  onReference,
  articleRef,
}: VerseBlockProps) {
  // The marked verse carries no search marks: its own highlight says enough.
  const html = useMemo(() => {
    const searched = marked ? "" : search;
    return userMarks.length > 0
      ? paintMarks(verse.content, userMarks, searched, SEARCH_MARK_CLASS)
      : markedHtml(verse.content, searched, SEARCH_MARK_CLASS);
  }, [verse.content, marked, search, userMarks]);
  const links = verse.verse_links ?? [];
  const references = verseReferences(verse);
  return (
    <article
      ref={articleRef}
      aria-label={`${label} ${verse.number}`}
      data-verse={verse.number}
      data-marked={marked ? "true" : undefined}
      // Focused from code only (a verse opened from the verse search), never a Tab stop.
      tabIndex={-1}
      className="flex flex-col gap-1 focus:outline-none focus-visible:ring-2 focus-visible:ring-accent"
    >
      <div
        className={`rounded px-1 py-1 ${marked ? "bg-blue-600 text-white dark:bg-yellow-300 dark:text-black" : ""}`}
      >
        {verse.title ? (
          <h2 dir="auto" className="text-start font-bold">
            {verse.title}
          </h2>
        ) : null}
        <p dir="auto">
          <span className="font-bold dark:text-red-500">{verse.number}</span>{" "}
          <VerseBookmark marks={userMarks} />
          <span
            data-verse-text
            className={`whitespace-pre-line [&_a]:underline ${marked ? "" : LINK_COLOURS}`}
            // Sanitised by markedHtml or paintMarks: formatting markup only.
            dangerouslySetInnerHTML={{ __html: html }}
          />
        </p>
      </div>
      {links.length > 0 ? (
        <VerseLinks links={links} percent={percent} onActivate={(link) => onLink(link, verse.id)} />
      ) : null}
      {references.length > 0 ? (
        <ConcordanceChips references={references} onChoose={onReference} />
      ) : null}
    </article>
  );
});
