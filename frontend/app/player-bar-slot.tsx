import { lazy, Suspense } from "react";
import { useAudioPlayer } from "../shared/lib/player/player-context";

// The bar's module loads with the first track, never with the landing page.
const PlayerBar = lazy(() =>
  import("../frame/player-bar/player-bar").then((module) => ({ default: module.PlayerBar })),
);

/** The player bar, once a track is current. */
export function PlayerBarSlot() {
  const { audioUrl } = useAudioPlayer();
  if (!audioUrl) return null;
  return (
    <Suspense fallback={null}>
      <PlayerBar />
    </Suspense>
  );
}
