// The verses' blocks on screen, and bringing one of them into view.
import { useCallback, useMemo, useRef } from "react";
import type { Verse } from "../queries/sermon-schema";
import { verseTarget } from "./reader-verses";

function scrollToCentre(element: Element | null | undefined): void {
  element?.scrollIntoView({ behavior: "smooth", block: "center" });
}

function scrollToTop(): void {
  window.scrollTo({ top: 0, behavior: "smooth" });
}

export function useVerseBlocks(verses: Verse[]) {
  const blocks = useRef<(HTMLElement | null)[]>([]);
  const blockRefs = useMemo(
    () =>
      verses.map((_, i) => (element: HTMLElement | null) => {
        blocks.current[i] = element;
      }),
    [verses],
  );

  /** The verse numbered `wanted` to the middle of the screen, verse 1 to the top. */
  const bringIntoView = useCallback(
    (wanted: string) => {
      const target = verseTarget(verses, wanted);
      if (target.kind === "top") scrollToTop();
      else if (target.kind === "verse") scrollToCentre(blocks.current[target.index]);
    },
    [verses],
  );

  /** The block at `index` to the middle of the screen. */
  const centreBlock = useCallback((index: number) => scrollToCentre(blocks.current[index]), []);

  /** The first block in view at once (another language starts over). */
  const showFirst = useCallback(() => blocks.current[0]?.scrollIntoView(), []);

  return { blockRefs, bringIntoView, centreBlock, showFirst };
}
