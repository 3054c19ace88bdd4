// Which marks the panel lists: by language, sermon, colour and words, newest first. Words are
// compared without regard to case; the quote and the note both count.
import type { Mark } from "../../../shared/lib/user-store/types";

export interface MarkFilter {
  /** A language code, or "" for all. */
  lang: string;
  /** A sermon number as typed, or "" for all. */
  sermon: string;
  /** A highlight colour, or undefined for any mark. */
  color: number | undefined;
  text: string;
}

export const NO_FILTER: MarkFilter = { lang: "", sermon: "", color: undefined, text: "" };

function folded(text: string): string {
  return text.toLocaleLowerCase();
}

export function filterMarks(marks: readonly Mark[], filter: MarkFilter): Mark[] {
  const words = folded(filter.text.trim());
  const sermon = filter.sermon.trim();
  return marks
    .filter(
      (m) =>
        (filter.lang === "" || m.lang === filter.lang) &&
        (sermon === "" || String(m.sermon) === sermon) &&
        (filter.color === undefined || m.color === filter.color) &&
        (words === "" || folded(`${m.quote}\n${m.note ?? ""}`).includes(words)),
    )
    .sort((a, b) => b.updated - a.updated);
}

/** The languages the marks are in, and `current`, in order. */
export function markLanguages(marks: readonly Mark[], current: string): string[] {
  return [...new Set([current, ...marks.map((m) => m.lang)])].sort();
}
