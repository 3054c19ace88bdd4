// The sermon's verses in reading order, at the reader's text size.
import type { Ref } from "react";
import { useTranslation } from "react-i18next";
import type { Reference } from "../queries/concordance";
import type { Link, Verse } from "../queries/sermon-schema";
import type { Mark } from "../../../shared/lib/user-store/types";
import { isMarkedVerse } from "./reader-verses";
import { VerseBlock } from "./verse-block";

interface VerseListProps {
  title: string;
  verses: Verse[];
  textSize: number;
  /** The verse number asked for: that verse is marked. */
  verseNumber: string;
  /** The text to mark in every verse; "" for none. */
  marks: string;
  percents: ReadonlyMap<number, number>;
  /** The reader's own marks, by verse number. */
  userMarks: ReadonlyMap<number, readonly Mark[]>;
  onLink: (link: Link, verseId: number) => void;
  onReference: (reference: Reference) => void;
  blockRefs: Ref<HTMLElement>[];
}

const NO_MARKS: readonly Mark[] = [];

export function VerseList(props: VerseListProps) {
  const { t } = useTranslation();
  const label = t("home.verset_num");
  return (
    <ol
      aria-label={props.title}
      // What a verse holds (marks, links, chips), brought into view at the window's edge, stops
      // below the header and the band held over the page rather than under them.
      className="mt-4 flex flex-col gap-3 [&_article_*]:scroll-mt-[calc(var(--header-height)+7rem)]"
      style={{ fontSize: `${props.textSize}px` }}
    >
      {props.verses.map((verse, i) => (
        <li key={verse.id}>
          <VerseBlock
            verse={verse}
            label={label}
            marked={isMarkedVerse(verse, props.verseNumber)}
            search={props.marks}
            percent={props.percents.get(verse.id)}
            userMarks={props.userMarks.get(verse.number) ?? NO_MARKS}
            onLink={props.onLink}
            onReference={props.onReference}
            articleRef={props.blockRefs[i]}
          />
        </li>
      ))}
    </ol>
  );
}
