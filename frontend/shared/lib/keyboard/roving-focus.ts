// One Tab stop for a whole list or table ("roving" focus): of all the controls in its rows only
// one is in the Tab order, the one used last (the first row's first control to begin with); the
// arrow keys move inside. Up and Down (Home, End) go to the same place in another row, Left and
// Right to the row's next or previous control, in the row's own direction. With hundreds of
// sermons in the sidebar, the header would otherwise be hundreds of Tab presses away.
import { useEffect, type RefObject } from "react";
import { listMove } from "./keyboard";

const CONTROLS = "a[href], button:not([disabled]), input:not([disabled]), select, [tabindex]";
// Where Left and Right already move something: a caret, a choice, a slider.
const OWN_ARROWS = "input, select, textarea, [role='slider']";

export interface RovingOptions {
  /** Selects the rows inside the container. */
  rows: string;
  /** False when the list moves between its rows itself (a list that draws only rows in view). */
  vertical?: boolean;
}

/** The controls of `row`, in order, leaving out those of rows nested in it. */
function controlsOf(row: Element, rows: string): HTMLElement[] {
  return [...row.querySelectorAll<HTMLElement>(CONTROLS)].filter((c) => c.closest(rows) === row);
}

/**
 * The control a key moves to, from control `at` of row `row`; `rowControls` gives a row's
 * controls. Undefined when the key does not move or the move leaves the list.
 */
export function rovingTarget<T>(
  key: string,
  row: number,
  at: number,
  rowCount: number,
  rowControls: (row: number) => T[],
  rightToLeft: boolean,
  vertical: boolean,
): T | undefined {
  if (key === "ArrowRight" || key === "ArrowLeft") {
    const step = (key === "ArrowRight") !== rightToLeft ? 1 : -1;
    return rowControls(row)[at + step];
  }
  if (!vertical) return undefined;
  const to = listMove(key, row, rowCount);
  if (to === undefined || to < 0) return undefined;
  const controls = rowControls(to);
  return controls[Math.min(at, controls.length - 1)];
}

/** Makes the rows under `container` one Tab stop, moved through with the arrow keys. */
export function useRovingFocus(
  container: RefObject<HTMLElement | null>,
  { rows, vertical = true }: RovingOptions,
): void {
  useEffect(() => {
    const root = container.current;
    if (!root) return;
    let current: HTMLElement | null = null;
    const rowList = () => [...root.querySelectorAll<HTMLElement>(rows)];

    // Rows come and go (filtering, paging, drawing in slices): one control stays in the Tab order.
    const settle = () => {
      const all = rowList().flatMap((row) => controlsOf(row, rows));
      if (!current || !all.includes(current)) current = all[0] ?? null;
      for (const control of all) {
        const wanted = control === current ? 0 : -1;
        if (control.tabIndex !== wanted) control.tabIndex = wanted;
      }
    };

    const onFocusIn = (event: FocusEvent) => {
      const target = event.target as HTMLElement;
      const row = target.closest(rows);
      if (!row || !root.contains(row) || !target.matches(CONTROLS)) return;
      if (current && current !== target) current.tabIndex = -1;
      target.tabIndex = 0;
      current = target;
    };

    const onKeyDown = (event: KeyboardEvent) => {
      if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey) return;
      if (event.shiftKey) return;
      const target = event.target as HTMLElement;
      const row = target.closest<HTMLElement>(rows);
      if (!row || !root.contains(row) || target.closest(OWN_ARROWS)) return;
      const all = rowList();
      const at = controlsOf(row, rows).indexOf(target);
      if (at < 0) return;
      const next = rovingTarget(
        event.key,
        all.indexOf(row),
        at,
        all.length,
        (index) => controlsOf(all[index]!, rows),
        getComputedStyle(row).direction === "rtl",
        vertical,
      );
      if (!next) return;
      event.preventDefault();
      next.focus();
    };

    settle();
    const observer = new MutationObserver(settle);
    observer.observe(root, { childList: true, subtree: true });
    root.addEventListener("focusin", onFocusIn);
    root.addEventListener("keydown", onKeyDown);
    return () => {
      observer.disconnect();
      root.removeEventListener("focusin", onFocusIn);
      root.removeEventListener("keydown", onKeyDown);
    };
  }, [container, rows, vertical]);
}
