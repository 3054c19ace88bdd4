// A field that follows a value of the shared sermon state both ways: typing reaches the shared
// value once it pauses; a change made elsewhere shows in the field at once.
import { useEffect, useState } from "react";
import { useDebouncedValue } from "../../../shared/lib/hooks/use-debounced-value";

export const FIELD_DELAY_MS = 300;

export function useFollowedField(
  shared: string,
  setShared: (value: string) => void,
  /** An empty field is not passed on, and an empty shared value is not shown. */
  keepEmpty: boolean,
): [text: string, setText: (text: string) => void] {
  const [text, setText] = useState(shared);
  const [shownShared, setShownShared] = useState(shared);
  const settled = useDebouncedValue(text, FIELD_DELAY_MS);

  // Follows a new shared value during the render that sees it, so the field never shows an old one.
  if (shared !== shownShared) {
    setShownShared(shared);
    if (keepEmpty || shared !== "") setText(shared);
  }

  useEffect(() => {
    if (keepEmpty || settled !== "") setShared(settled);
    // Only a settled change of the field is passed on, never a change of the setter.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [settled, keepEmpty]);

  return [text, setText];
}
