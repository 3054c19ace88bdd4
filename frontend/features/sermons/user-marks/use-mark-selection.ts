// Where the reader asks for a mark: words chosen with the mouse in one verse, or (from the
// keyboard) the verse that has the focus; and a click on a mark already drawn. Up and Down move
// the focus from verse to verse once one has it.
import { useCallback, useEffect, useState, type RefObject } from "react";
import { anchorOfRange } from "./anchor";
import type { MarkPlace } from "./new-mark";

export interface Chosen {
  place: MarkPlace;
  range: Range;
  /** Asked for from the keyboard: the bar takes the focus. */
  fromKeyboard: boolean;
}

const VERSE = "article[data-verse]";
const VERSE_TEXT = "[data-verse-text]";

function elementOf(node: Node): Element | null {
  return node instanceof Element ? node : node.parentElement;
}

/** The place `range` chooses in the verse where it starts, when that verse is under `within`. */
export function placeOfRange(
  within: Element,
  range: Range,
  lang: string,
  sermon: number,
): MarkPlace | undefined {
  const article = elementOf(range.startContainer)?.closest<HTMLElement>(VERSE);
  const root = article?.querySelector(VERSE_TEXT);
  if (!article || !root || !within.contains(article)) return undefined;
  const anchor = anchorOfRange(root, range);
  const verse = Number(article.dataset.verse);
  return anchor && Number.isInteger(verse) ? { lang, sermon, verse, anchor } : undefined;
}

/** The words of `article`'s text that the selection covers, or all of them. */
function rangeInVerse(article: Element): Range | undefined {
  const root = article.querySelector(VERSE_TEXT);
  if (!root) return undefined;
  const selection = window.getSelection();
  const chosen = selection && selection.rangeCount > 0 ? selection.getRangeAt(0) : undefined;
  if (chosen && !chosen.collapsed && root.contains(chosen.commonAncestorContainer)) return chosen;
  const whole = document.createRange();
  whole.selectNodeContents(root);
  return whole;
}

export function useMarkSelection(
  container: RefObject<HTMLElement | null>,
  lang: string,
  sermon: number | undefined,
  onOpenMark: (id: string) => void,
) {
  const [chosen, setChosen] = useState<Chosen | undefined>();
  const close = useCallback(() => setChosen(undefined), []);

  useEffect(() => {
    const within = container.current;
    if (!within || sermon === undefined) return;
    const fromSelection = () => {
      const selection = window.getSelection();
      if (!selection || selection.rangeCount === 0 || selection.isCollapsed) return undefined;
      const range = selection.getRangeAt(0);
      const place = placeOfRange(within, range, lang, sermon);
      return place ? { place, range, fromKeyboard: false } : undefined;
    };
    const onPointerUp = (event: PointerEvent) => {
      if (elementOf(event.target as Node)?.closest('[data-testid="mark-bar"]')) return;
      // The selection is final once the press has ended.
      window.setTimeout(() => {
        const next = fromSelection();
        setChosen(next);
        const mark = elementOf(event.target as Node)?.closest<HTMLElement>("[data-mark-id]");
        if (!next && mark && within.contains(mark) && mark.dataset.markId)
          onOpenMark(mark.dataset.markId);
      }, 0);
    };
    const onKeyDown = (event: KeyboardEvent) => {
      const article = event.target instanceof HTMLElement ? event.target : null;
      if (!article?.matches(VERSE) || !within.contains(article)) return;
      const opens =
        event.key === "Enter" ||
        event.key === "ContextMenu" ||
        (event.key === "F10" && event.shiftKey);
      if (opens) {
        const range = rangeInVerse(article);
        const place = range ? placeOfRange(within, range, lang, sermon) : undefined;
        if (!range || !place) return;
        event.preventDefault();
        setChosen({ place, range, fromKeyboard: true });
        return;
      }
      const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
      if (step === undefined || event.altKey || event.ctrlKey || event.metaKey) return;
      const verses = [...within.querySelectorAll<HTMLElement>(VERSE)];
      const next = verses[verses.indexOf(article) + step];
      if (!next) return;
      event.preventDefault();
      next.focus({ preventScroll: true });
      next.scrollIntoView({ block: "nearest" });
    };
    document.addEventListener("pointerup", onPointerUp);
    within.addEventListener("keydown", onKeyDown);
    return () => {
      document.removeEventListener("pointerup", onPointerUp);
      within.removeEventListener("keydown", onKeyDown);
    };
  }, [container, lang, sermon, onOpenMark]);

  return { chosen, close };
}
