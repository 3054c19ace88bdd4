import { useCallback } from "react";

/**
 * A ref that keeps its element's height (0 while it is hidden) in a CSS variable of the root
 * element, for the page to make room for a bar that floats or sticks over it; the variable goes
 * when the element does.
 */
export function useHeightVariable(name: string): (element: HTMLElement | null) => () => void {
  return useCallback(
    (element: HTMLElement | null) => {
      const root = document.documentElement.style;
      if (!element) return () => undefined;
      const write = () => root.setProperty(name, `${element.offsetHeight}px`);
      write();
      const observer = typeof ResizeObserver === "function" ? new ResizeObserver(write) : undefined;
      observer?.observe(element);
      return () => {
        observer?.disconnect();
        root.removeProperty(name);
      };
    },
    [name],
  );
}
