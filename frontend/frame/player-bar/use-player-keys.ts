// The player's keys anywhere in the window while a track is shown (shared/lib/keyboard says
// which): ten or thirty seconds forward or back, the next or the previous item.
import { useEffect, type RefObject } from "react";
import { playerMove, type PlayerMove } from "../../shared/lib/keyboard/keyboard";
import { skipBy } from "../../shared/lib/player/skip-by";

const STEP_SECONDS: Record<Exclude<PlayerMove, "next" | "previous">, number> = {
  forward: 10,
  back: -10,
  forward_far: 30,
  back_far: -30,
};

export interface PlayerKeyActions {
  audioRef: RefObject<HTMLAudioElement | null>;
  next: () => void;
  previous: () => void;
}

export function usePlayerKeys(shown: boolean, { audioRef, next, previous }: PlayerKeyActions) {
  useEffect(() => {
    if (!shown) return;
    const onKeyDown = (event: KeyboardEvent) => {
      const move = playerMove(event);
      if (!move) return;
      event.preventDefault();
      if (move === "next") return next();
      if (move === "previous") return previous();
      const audio = audioRef.current;
      if (audio) skipBy(audio, STEP_SECONDS[move]);
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [shown, audioRef, next, previous]);
}
