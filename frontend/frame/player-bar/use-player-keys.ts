// The player's keys anywhere in the window while a track is shown (shared/lib/keyboard says
// which): ten seconds forward or back, the next or the previous item.
import { useEffect, type RefObject } from "react";
import { playerMove } from "../../shared/lib/keyboard/keyboard";

const STEP_SECONDS = 10;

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
      if (!audio) return;
      const step = move === "forward" ? STEP_SECONDS : -STEP_SECONDS;
      const end = Number.isFinite(audio.duration) ? audio.duration : Infinity;
      audio.currentTime = Math.min(end, Math.max(0, audio.currentTime + step));
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [shown, audioRef, next, previous]);
}
