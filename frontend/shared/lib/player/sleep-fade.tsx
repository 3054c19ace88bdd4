// The sleep timer at work, loaded when a listener first sets it: at the time chosen the volume
// falls over a few seconds and playback pauses; "end of track" fades the last seconds. The volume
// the listener had is given back once paused (or when the timer is changed or turned off), so the
// next play is heard.
import { useCallback, useEffect, useRef, type RefObject } from "react";
import { fadedVolume, fadeOf, FADE_MS, volumeNearEnd, type SleepChoice } from "./sleep-timer";

const FADE_STEP_MS = 100;

export interface SleepFadeProps {
  choice: SleepChoice;
  /** When it was set, in the clock's milliseconds. */
  setAt: number;
  audioRef: RefObject<HTMLAudioElement | null>;
  /** The timer of minutes has paused playback. */
  onDone: () => void;
}

export default function SleepFade({ choice, setAt, audioRef, onDone }: SleepFadeProps) {
  const fadesAt = fadeOf(choice, setAt);
  // The listener's volume while a fade has lowered it.
  const fadingFrom = useRef<number | undefined>(undefined);
  const restore = useCallback(() => {
    const element = audioRef.current;
    if (element && fadingFrom.current !== undefined) element.volume = fadingFrom.current;
    fadingFrom.current = undefined;
  }, [audioRef]);
  const done = useRef(onDone);
  useEffect(() => {
    done.current = onDone;
  });

  // A number of minutes: wait, fade, pause.
  useEffect(() => {
    if (typeof choice !== "number" || fadesAt === undefined) return;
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
          done.current();
        }, FADE_STEP_MS);
      },
      Math.max(0, fadesAt - Date.now()),
    );
    return () => {
      window.clearTimeout(wait);
      window.clearInterval(fade);
      restore();
    };
  }, [choice, fadesAt, audioRef, restore]);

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

  return null;
}
