/** Space between two header links and the width the "more" button takes with its gap, in px. */
export const LINK_GAP = 16;
export const MORE_WIDTH = 32 + LINK_GAP;

/**
 * How many of the links, in order, fit on one line of `available` pixels: all of them, or as many
 * as leave room for the button that lists the rest.
 */
export function linksThatFit(widths: readonly number[], available: number): number {
  const lineOf = (count: number) =>
    widths.slice(0, count).reduce((sum, width) => sum + width, 0) +
    Math.max(0, count - 1) * LINK_GAP;
  if (lineOf(widths.length) <= available) return widths.length;
  let count = widths.length - 1;
  while (count > 0 && lineOf(count) + MORE_WIDTH > available) count--;
  return count;
}
