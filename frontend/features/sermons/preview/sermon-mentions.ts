// A closing note's mentions of other sermons ("… (Tl.9).") as references, so that each can be
// previewed and followed as a concordance chip is.
import type { Reference } from "../queries/concordance";

export type NotePart = { text: string } | { reference: Reference };

const MENTION = /Tl\.(\d+)\b(?!v)/g;

/** The note cut into its plain text and its mentions, in order; no empty text parts. */
export function noteParts(note: string): NotePart[] {
  const parts: NotePart[] = [];
  let last = 0;
  for (const match of note.matchAll(MENTION)) {
    if (match.index > last) parts.push({ text: note.slice(last, match.index) });
    parts.push({
      reference: {
        label: match[0],
        sermon_number: Number.parseInt(match[1]!, 10),
        // The sermon itself: it opens at its top.
        verse_number: 0,
      },
    });
    last = match.index + match[0].length;
  }
  if (last < note.length) parts.push({ text: note.slice(last) });
  return parts;
}
