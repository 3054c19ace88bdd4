// Whether a track's copy is kept on disk, checked again on demand (after a download finishes).
// Not checked at all while `enabled` is false: the caller knows the answer from elsewhere. The
// first check loads the player's look-up, so a press of play that follows finds it loaded.
import { useCallback, useEffect, useState } from "react";
import { withModule } from "../../lib/player/lazy-module";
import { sourceLookup } from "../../lib/player/player-lookups";
import type { TrackCategory } from "../../lib/player/track-category";

/** Whether the copy is kept, looked at now. */
export function isKeptNow(
  locale: string,
  category: TrackCategory,
  title: string,
): Promise<boolean> {
  return withModule(sourceLookup, (m) => m.isKept(locale, category, title));
}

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
    isKeptNow(locale, category, title).then(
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
