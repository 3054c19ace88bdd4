// The reader's own marks drawn into a verse's text on the page itself, once React has put the
// verse's HTML there: no second parse and serialisation of the verse, which would cost a sermon
// with a mark in every verse a tenth more time to show. Changed marks are drawn afresh on the
// verse's own HTML.
import { useLayoutEffect, useRef, type RefObject } from "react";
import type { Mark } from "../../../shared/lib/user-store/types";
import { drawMarks } from "./paint-marks";

/** Answers the ref to put on the element that holds the verse's HTML. */
export function useDrawnMarks(
  html: string,
  marks: readonly Mark[],
): RefObject<HTMLSpanElement | null> {
  const text = useRef<HTMLSpanElement>(null);
  // Whether the element holds marks of ours, which React does not know of.
  const drawn = useRef(false);
  useLayoutEffect(() => {
    const element = text.current;
    if (!element) return;
    if (drawn.current) {
      element.innerHTML = html;
      drawn.current = false;
    }
    if (marks.length === 0) return;
    drawMarks(element, marks);
    drawn.current = true;
  }, [html, marks]);
  return text;
}
