// The four highlight colours and the look of notes, in both themes. Each pairs a background with
// its own text colour, so the words stay readable whatever verse style lies beneath (the verse
// asked for has coloured text of its own).
import type { MarkColor } from "../../../shared/lib/user-store/types";

export const HIGHLIGHT_COLOURS: readonly MarkColor[] = [0, 1, 2, 3];

/** Catalogue keys of the colours' names, by colour. */
export const COLOUR_NAMES = [
  "marks.colour_yellow",
  "marks.colour_green",
  "marks.colour_blue",
  "marks.colour_pink",
] as const;

/**
 * The classes of a highlight of each colour, light theme first, then `dark:`: a background with
 * its text colour, and an edge below that stands off the page itself (the pale backgrounds alone
 * are close to the sand page in brightness).
 */
export const HIGHLIGHT_CLASSES = [
  "bg-[#fde68a] text-[#1c1917] border-[#854d0e] dark:bg-[#713f12] dark:text-[#ffffff] dark:border-[#facc15]",
  "bg-[#bbf7d0] text-[#1c1917] border-[#166534] dark:bg-[#166534] dark:text-[#ffffff] dark:border-[#4ade80]",
  "bg-[#bae6fd] text-[#1c1917] border-[#075985] dark:bg-[#075985] dark:text-[#ffffff] dark:border-[#38bdf8]",
  "bg-[#fbcfe8] text-[#1c1917] border-[#9d174d] dark:bg-[#9d174d] dark:text-[#ffffff] dark:border-[#f472b6]",
] as const;

/** A mark with a note: underlined, dotted, in the text's own colour. */
export const NOTE_CLASS = "underline decoration-dotted decoration-2 underline-offset-4";

/** Swatches of the bar's colour buttons, the same colours as the highlights. */
export const SWATCH_CLASSES = [
  "bg-[#fde68a] dark:bg-[#713f12]",
  "bg-[#bbf7d0] dark:bg-[#166534]",
  "bg-[#bae6fd] dark:bg-[#075985]",
  "bg-[#fbcfe8] dark:bg-[#9d174d]",
] as const;

// Each look's classes made once: a sermon may draw hundreds of marks.
const MARK_CLASSES = new Map<string, string>();

/** The classes of a mark's element in the verse text. */
export function markClass(color: MarkColor | null, hasNote: boolean): string {
  const key = `${color}/${hasNote}`;
  let classes = MARK_CLASSES.get(key);
  if (classes === undefined) {
    const colour = color === null ? "" : `border-b-2 ${HIGHLIGHT_CLASSES[color]}`;
    const parts = ["cursor-pointer rounded-[0.2em]", colour, hasNote ? NOTE_CLASS : ""];
    classes = parts.filter((part) => part !== "").join(" ");
    MARK_CLASSES.set(key, classes);
  }
  return classes;
}
