// The navigator's read and heard marks: asked for the sermons listed, and again a moment after the
// player stops or changes track (it records "heard" as a track ends).
import { useCallback, useEffect, useSyncExternalStore } from "react";
import { usePlayerControls } from "../../../shared/lib/player/player-context";
import { readMarks, type MarkedSermon, type SermonMarks } from "./read-marks-store";

// Long enough for the player's own write at a track's end to have landed.
const AFTER_PLAYER_MS = 1500;

export function useReadMarks(
  lng: string,
  sermons: readonly MarkedSermon[] | undefined,
): { marks: SermonMarks; unread: (sermon: MarkedSermon) => void } {
  const store = readMarks();
  const marks = useSyncExternalStore(store.subscribe, () => store.of(lng));
  const { store: player } = usePlayerControls();

  useEffect(() => {
    if (!sermons) return;
    const refresh = () =>
      void store
        .refresh(lng, sermons)
        .catch((error: unknown) => console.error("Cannot read the read marks:", error));
    refresh();
    let timer: ReturnType<typeof setTimeout> | undefined;
    const stop = player.subscribe(() => {
      clearTimeout(timer);
      timer = setTimeout(refresh, AFTER_PLAYER_MS);
    });
    return () => {
      stop();
      clearTimeout(timer);
    };
  }, [store, player, lng, sermons]);

  const unread = useCallback(
    (sermon: MarkedSermon) =>
      void store
        .markUnread(lng, sermon.number)
        .catch((error: unknown) => console.error("Cannot clear the read mark:", error)),
    [store, lng],
  );
  return { marks, unread };
}
