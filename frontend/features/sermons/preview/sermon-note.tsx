// A sermon's closing note, the sermons it names each a link with its preview.
import { Fragment } from "react";
import type { Reference } from "../queries/concordance";
import { PreviewedChip } from "./previewed-chip";
import { noteParts } from "./sermon-mentions";

export interface SermonNoteProps {
  note: string;
  locale: string;
  search: string;
  markClass: string;
  onReference: (reference: Reference) => void;
  dir?: "ltr" | "rtl" | "auto";
}

const mentionClass =
  "cursor-pointer text-blue-700 underline hover:text-blue-900 focus-visible:ring-2 " +
  "focus-visible:ring-ocean focus-visible:outline-none dark:text-blue-300";

export function SermonNote({
  note,
  locale,
  search,
  markClass,
  onReference,
  dir = "auto",
}: SermonNoteProps) {
  return (
    <p dir={dir} className="mt-4">
      {noteParts(note).map((part, i) =>
        "text" in part ? (
          // Plain text, not an element: the note reads as one block of its own direction.
          <Fragment key={i}>{part.text}</Fragment>
        ) : (
          <PreviewedChip
            key={i}
            inline
            reference={part.reference}
            locale={locale}
            search={search}
            markClass={markClass}
            chipClass={mentionClass}
            onChoose={onReference}
          />
        ),
      )}
    </p>
  );
}
