// The hits of the verse search. Only the rows in view are in the page, so thousands of hits
// scroll as smoothly as ten; the plain text of a verse is worked out when its row is drawn. Rows
// not fetched yet are asked for as they come into view and drawn empty until they arrive.
import { useVirtualizer } from "@tanstack/react-virtual";
import { memo, useEffect, useMemo, useRef, type KeyboardEvent } from "react";
import { listMove } from "../../../shared/lib/keyboard/keyboard";
import { useRovingFocus } from "../../../shared/lib/keyboard/roving-focus";
import { plainText } from "../../../shared/lib/html/plain-text";
import type { VerseHit } from "../../../shared/lib/queries/content-types";
import { splitMarks } from "../marks/marks";

/** The highlight shared by the tag and the marks. */
const HIT_MARK_CLASS = "rounded-sm bg-blue-600 text-white dark:bg-yellow-300 dark:text-black";

export interface VerseHitListProps {
  count: number;
  hitAt: (index: number) => VerseHit | undefined;
  /** Rows `first` to `last` are in view (or about to be). */
  showRange: (first: number, last: number) => void;
  /** The searched terms, marked in each hit. */
  marks: readonly string[];
  /** Accents and marks compared as typed. */
  exact: boolean;
  fontSize: number;
  onChoose: (hit: VerseHit) => void;
  /** Arrow up from the first hit leaves the list for the search field. */
  onLeaveTop: () => void;
}

function hitTag(hit: Pick<VerseHit, "sermon_number" | "number">): string {
  return `[t${hit.sermon_number}.v${hit.number}]`;
}

export function VerseHitList({
  count,
  hitAt,
  showRange,
  marks,
  exact,
  fontSize,
  onChoose,
  onLeaveTop,
}: VerseHitListProps) {
  const scroller = useRef<HTMLDivElement>(null);
  // One Tab stop for the hits; the arrow keys below move between them, scrolling as they go.
  useRovingFocus(scroller, { rows: "[data-index]", vertical: false });
  // Two lines of text and the padding; each row is measured once drawn.
  const estimate = Math.round(fontSize * 3 + 16);
  // The application does not use the React compiler, which is what this warning is about.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer({
    count,
    getScrollElement: () => scroller.current,
    estimateSize: () => estimate,
    // A row not fetched yet has a key of its own, so it is measured again once filled.
    getItemKey: (index) => hitAt(index)?.id ?? -1 - index,
    overscan: 6,
    // The list's greatest height (35rem at the usual 16px), so that the first render already draws
    // the rows in view rather than waiting for the list to be measured.
    initialRect: { width: 0, height: 560 },
  });
  const items = virtualizer.getVirtualItems();
  const first = items[0]?.index;
  const last = items.at(-1)?.index;
  useEffect(() => {
    if (first !== undefined && last !== undefined) showRange(first, last);
  }, [first, last, showRange]);

  const focusRow = (index: number) => {
    if (index < 0) {
      onLeaveTop();
      return;
    }
    virtualizer.scrollToIndex(index, { align: "auto" });
    // The row may only be drawn after the scroll, or once fetched; look for it on the next frames.
    const tryFocus = (attempts: number) => {
      const row = scroller.current?.querySelector<HTMLElement>(`[data-index="${index}"] button`);
      if (row) row.focus();
      else if (attempts > 0) requestAnimationFrame(() => tryFocus(attempts - 1));
    };
    tryFocus(60);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const row = (event.target as HTMLElement).closest<HTMLElement>("[data-index]");
    if (!row) return;
    const target = listMove(event.key, Number(row.dataset.index), count);
    if (target === undefined) return;
    event.preventDefault();
    focusRow(target);
  };

  return (
    <div
      ref={scroller}
      data-testid="verse-hits"
      className="max-h-[35rem] overflow-y-auto"
      onKeyDown={onKeyDown}
    >
      <ul className="relative w-full" style={{ height: virtualizer.getTotalSize() }}>
        {items.map((item) => {
          const hit = hitAt(item.index);
          return (
            <li
              key={item.key}
              dir="auto"
              data-index={item.index}
              ref={virtualizer.measureElement}
              className="absolute top-0 left-0 w-full [contain:content]"
              style={{ transform: `translateY(${item.start}px)` }}
            >
              {hit ? (
                <HitRow
                  hit={hit}
                  marks={marks}
                  exact={exact}
                  fontSize={fontSize}
                  onChoose={onChoose}
                />
              ) : (
                <div aria-hidden="true" style={{ height: estimate }} />
              )}
            </li>
          );
        })}
      </ul>
    </div>
  );
}

interface HitRowProps {
  hit: VerseHit;
  marks: readonly string[];
  exact: boolean;
  fontSize: number;
  onChoose: (hit: VerseHit) => void;
}

const HitRow = memo(function HitRow({ hit, marks, exact, fontSize, onChoose }: HitRowProps) {
  const text = useMemo(() => plainText(hit.content), [hit.content]);
  const parts = useMemo(
    () => splitMarks(text, marks, exact ? "exact" : "search"),
    [text, marks, exact],
  );
  return (
    <button
      type="button"
      onClick={() => onChoose(hit)}
      style={{ fontSize }}
      className="w-full cursor-pointer rounded-md px-3 py-2 text-start hover:bg-white/60 focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none dark:hover:bg-neutral-700"
    >
      <span className={HIT_MARK_CLASS}>{hitTag(hit)}</span>{" "}
      {parts.map((part, i) =>
        part.marked ? (
          <mark key={i} className={HIT_MARK_CLASS}>
            {part.text}
          </mark>
        ) : (
          <span key={i}>{part.text}</span>
        ),
      )}
    </button>
  );
});
