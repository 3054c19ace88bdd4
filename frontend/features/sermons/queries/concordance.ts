// References between sermons, written as tags such as "[Tl.12v3-5, 7]" inside free text.

export interface Reference {
  /** The whole tag. */
  label: string;
  sermon_number: number;
  /** The first verse of the tag's list; NaN when the list starts with a comma or a hyphen. */
  verse_number: number;
}

const TAG = /\[Tl\.(\d+)v([\d,\-\s]+)\]/g;

export function parseConcordance(text: string): Reference[] {
  return Array.from(text.matchAll(TAG), ([label, sermon = "", verses = ""]) => {
    const first = verses.replace(/\s/g, "").split(",")[0]?.split("-")[0] ?? "";
    return {
      label,
      sermon_number: Number.parseInt(sermon, 10),
      verse_number: Number.parseInt(first, 10),
    };
  });
}
