// Where the reader stands in a sermon, from where its verse blocks lie in the window: the verse
// across the window's middle (the reader brings verses there, so a place kept is a place found
// again), the first verse while the window is at the top, and whether the sermon's end is in view.

export interface BlockSpan {
  verse: number;
  top: number;
  bottom: number;
}

export interface ReadingPlace {
  verse: number;
  /** The end of the last verse is in view: the sermon has been read to its end. */
  finished: boolean;
}

export interface View {
  /** How far the window is scrolled. */
  scrollY: number;
  height: number;
}

/** `blocks` in reading order, in window coordinates; undefined while there are none. */
export function readingPlace(blocks: readonly BlockSpan[], view: View): ReadingPlace | undefined {
  const first = blocks[0];
  const last = blocks.at(-1);
  if (!first || !last) return undefined;
  const finished = last.bottom <= view.height + 1;
  if (view.scrollY <= 1) return { verse: first.verse, finished };
  const middle = view.height / 2;
  // Between two blocks the one above is still being read.
  let verse = first.verse;
  for (const block of blocks) {
    if (block.top > middle) break;
    verse = block.verse;
  }
  return { verse, finished };
}

/** The spans of the verse blocks of the sermon on screen, in reading order. */
export function verseSpans(section: ParentNode): BlockSpan[] {
  return [...section.querySelectorAll<HTMLElement>("article[data-verse]")].map((element) => {
    const rect = element.getBoundingClientRect();
    return { verse: Number(element.dataset.verse), top: rect.top, bottom: rect.bottom };
  });
}
