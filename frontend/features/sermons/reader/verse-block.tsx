import { memo, useMemo, type Ref } from "react";
import type { Link, Verse } from "../queries/sermon-schema";
import type { Reference } from "../queries/concordance";
import { markedHtml } from "../marks/marks";
import type { Mark } from "../../../shared/lib/user-store/types";
import { useDrawnMarks } from "../user-marks/use-drawn-marks";
import { VerseBookmark } from "../user-marks/verse-bookmark";
import { ConcordanceChips } from "./concordance-chips";
import { VerseLinks } from "./verse-links";
import { verseReferences } from "./reader-verses";

/** The in-sermon search highlight. */
export const SEARCH_MARK_CLASS =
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
  /** The verse's content language, when it is not the reader's own (a parallel column). */
  locale?: string;
  /** A name for screen readers that also says the language; `label` and the number otherwise. */
  name?: string;
  /** The text's direction when its language is known (a parallel column); from the text otherwise. */
  dir?: "ltr" | "rtl" | "auto";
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
  locale,
  name,
  dir = "auto",
}: VerseBlockProps) {
  // The marked verse carries no search marks: its own highlight says enough.
  const html = useMemo(
    () => markedHtml(verse.content, marked ? "" : search, SEARCH_MARK_CLASS),
    [verse.content, marked, search],
  );
  const text = useDrawnMarks(html, userMarks);
  const bookmark = userMarks.find((m) => m.kind === "bookmark");
  const links = verse.verse_links ?? [];
  const references = verseReferences(verse);
  return (
    <article
      ref={articleRef}
      aria-label={name ?? `${label} ${verse.number}`}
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
          <h2 dir={dir} className="text-start font-bold">
            {verse.title}
          </h2>
        ) : null}
        <p dir={dir}>
          <span className="font-bold dark:text-red-500">{verse.number}</span>{" "}
          {bookmark ? <VerseBookmark bookmark={bookmark} /> : null}
          <span
            ref={text}
            data-verse-text
            className={`whitespace-pre-line [&_a]:underline ${marked ? "" : LINK_COLOURS}`}
            // Sanitised by markedHtml: formatting markup only.
            dangerouslySetInnerHTML={{ __html: html }}
          />
        </p>
      </div>
      {links.length > 0 ? (
        <VerseLinks links={links} percent={percent} onActivate={(link) => onLink(link, verse.id)} />
      ) : null}
      {references.length > 0 ? (
        <ConcordanceChips
          references={references}
          onChoose={onReference}
          locale={locale}
          search={search}
          markClass={SEARCH_MARK_CLASS}
        />
      ) : null}
    </article>
  );
});
