// The parts of the player the first screen does without, each loaded when first wanted: the
// desktop's media controls once the first screen has settled (or with the first track, if that
// comes sooner), the sleep timer's fade when it is first set. Once loaded, a part is rendered in
// the same pass as what asks for it.
import { useEffect, useState } from "react";
import { whenSettled } from "../hooks/when-settled";
import { lazyModule, type LazyModule } from "./lazy-module";
import type { AudioPlayerState } from "./player-context";

export const mediaSessionPart = lazyModule(() => import("./media-session"));
export const sleepFadePart = lazyModule(() => import("./sleep-fade"));

/** The module once `wanted` and loaded; a part that cannot be loaded leaves the player without it. */
function usePart<M>(part: LazyModule<M>, wanted: boolean, what: string): M | undefined {
  const loaded = part.loaded();
  const [, arrived] = useState(0);
  useEffect(() => {
    if (!wanted || loaded) return;
    let current = true;
    part.load().then(
      () => current && arrived((n) => n + 1),
      (error: unknown) => console.error(`The player's ${what} did not load:`, error),
    );
    return () => {
      current = false;
    };
  }, [part, wanted, loaded, what]);
  return wanted ? loaded : undefined;
}

export function PlayerExtras({ player }: { player: AudioPlayerState }) {
  const [controls, setControls] = useState(false);
  if (player.audioUrl && !controls) setControls(true);
  useEffect(() => whenSettled(() => setControls(true)), []);
  const { choice, setAt, set } = player.sleep;
  const media = usePart(mediaSessionPart, controls, "media controls");
  const sleep = usePart(sleepFadePart, choice !== undefined, "sleep timer");
  return (
    <>
      {media ? <media.default player={player} /> : null}
      {sleep && choice !== undefined && setAt !== undefined ? (
        <sleep.default
          choice={choice}
          setAt={setAt}
          audioRef={player.audioRef}
          onDone={() => set(undefined)}
        />
      ) : null}
    </>
  );
}
