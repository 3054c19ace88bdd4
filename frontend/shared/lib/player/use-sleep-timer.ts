// The sleep timer on the application's audio element: at the time chosen the volume falls over a
// few seconds and playback pauses; "end of track" fades the last seconds and lets nothing follow.
// The volume the listener had is given back once paused, so the next play is heard.
import { useCallback, useEffect, useMemo, useRef, useState, type RefObject } from "react";
import { fadedVolume, fadeStartsAt, FADE_MS, volumeNearEnd, type SleepChoice } from "./sleep-timer";

export interface SleepTimer {
  /** What the timer waits for; undefined while it is off. */
  choice: SleepChoice | undefined;
  set: (choice: SleepChoice | undefined) => void;
  /** At a track's end: true when the timer waited for it, so nothing plays next. */
  takesEnd: () => boolean;
}

const FADE_STEP_MS = 100;

export function useSleepTimer(audioRef: RefObject<HTMLAudioElement | null>): SleepTimer {
  const [choice, setChoice] = useState<SleepChoice | undefined>(undefined);
  // The listener's volume while a fade has lowered it.
  const fadingFrom = useRef<number | undefined>(undefined);

  const restore = useCallback(() => {
    const element = audioRef.current;
    if (element && fadingFrom.current !== undefined) element.volume = fadingFrom.current;
    fadingFrom.current = undefined;
  }, [audioRef]);

  const set = useCallback(
    (next: SleepChoice | undefined) => {
      restore();
      setChoice(next);
    },
    [restore],
  );

  // A number of minutes: wait, fade, pause.
  useEffect(() => {
    if (typeof choice !== "number") return;
    let fade: number | undefined;
    const wait = window.setTimeout(
      () => {
        const element = audioRef.current;
        if (!element) return;
        const from = (fadingFrom.current = element.volume);
        const began = performance.now();
        fade = window.setInterval(() => {
          const faded = performance.now() - began;
          element.volume = fadedVolume(from, faded);
          if (faded < FADE_MS) return;
          window.clearInterval(fade);
          element.pause();
          restore();
          setChoice(undefined);
        }, FADE_STEP_MS);
      },
      fadeStartsAt(choice, Date.now()) - Date.now(),
    );
    return () => {
      window.clearTimeout(wait);
      window.clearInterval(fade);
      restore();
    };
  }, [choice, audioRef, restore]);

  // The end of the track: the volume follows the time left over the last seconds.
  useEffect(() => {
    const element = audioRef.current;
    if (choice !== "end" || !element) return;
    const follow = () => {
      const left = element.duration - element.currentTime;
      if (!Number.isFinite(left) || left * 1000 >= FADE_MS) {
        restore(); // sought back out of the fade
        return;
      }
      fadingFrom.current ??= element.volume;
      element.volume = volumeNearEnd(fadingFrom.current, left);
    };
    element.addEventListener("timeupdate", follow);
    return () => {
      element.removeEventListener("timeupdate", follow);
      restore();
    };
  }, [choice, audioRef, restore]);

  const latest = useRef(choice);
  useEffect(() => {
    latest.current = choice;
  });
  const takesEnd = useCallback(() => {
    if (latest.current !== "end") return false;
    latest.current = undefined;
    set(undefined);
    return true;
  }, [set]);

  return useMemo(() => ({ choice, set, takesEnd }), [choice, set, takesEnd]);
}
