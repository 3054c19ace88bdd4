// Whether a track's copy is kept on disk, checked again on demand (after a download finishes).
// Not checked at all while `enabled` is false: the caller knows the answer from elsewhere.
import { useCallback, useEffect, useState } from "react";
import { isKept } from "../../lib/player/resolve-source";
import type { TrackCategory } from "../../lib/player/track-category";

export function useKeptFile(
  locale: string,
  category: TrackCategory,
  title: string,
  enabled = true,
): [kept: boolean, recheck: () => void] {
  const [kept, setKept] = useState(false);
  const [round, setRound] = useState(0);
  useEffect(() => {
    if (!enabled) return;
    let stale = false;
    isKept(locale, category, title).then(
      (found) => {
        if (!stale) setKept(found);
      },
      () => {},
    );
    return () => {
      stale = true;
    };
  }, [locale, category, title, round, enabled]);
  const recheck = useCallback(() => setRound((n) => n + 1), []);
  return [kept, recheck];
}
