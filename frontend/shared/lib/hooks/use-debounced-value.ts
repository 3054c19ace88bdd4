import { useEffect, useRef, useState } from "react";

/**
 * `value` once it has stayed unchanged for `delayMs`. `onSettle`, if given, runs in the timer
 * itself, before the render that shows the settled value: work started there is not held up by it.
 */
export function useDebouncedValue<T>(value: T, delayMs: number, onSettle?: (value: T) => void): T {
  const [settled, setSettled] = useState(value);
  const latestOnSettle = useRef(onSettle);
  useEffect(() => {
    latestOnSettle.current = onSettle;
  });
  useEffect(() => {
    const timer = window.setTimeout(() => {
      latestOnSettle.current?.(value);
      setSettled(value);
    }, delayMs);
    return () => window.clearTimeout(timer);
  }, [value, delayMs]);
  return settled;
}
