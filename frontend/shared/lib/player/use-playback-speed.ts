// The playback speed of the application's audio element: read from the user store once, given to
// every source the element loads, and written back when the listener picks another.
import { useCallback, useEffect, useRef, useState, type RefObject } from "react";
import { settingGet, settingSet } from "../user-store/client";
import { applySpeed, SPEED_SETTING, speedOf, type Speed } from "./playback-speed";

export function usePlaybackSpeed(audioRef: RefObject<HTMLAudioElement | null>) {
  const [speed, setSpeed] = useState<Speed>(1);
  const chosen = useRef(false);

  useEffect(() => {
    settingGet(SPEED_SETTING)
      .then((stored) => {
        // A choice made while the store answered wins.
        if (!chosen.current) setSpeed(speedOf(stored));
      })
      .catch((error: unknown) => console.error("The playback speed was not read:", error));
  }, []);

  useEffect(() => {
    const element = audioRef.current;
    if (!element) return;
    applySpeed(element, speed);
    // A new source starts at the default rate (1): it is given the speed once it has loaded.
    const again = () => applySpeed(element, speed);
    element.addEventListener("loadedmetadata", again);
    return () => element.removeEventListener("loadedmetadata", again);
  }, [audioRef, speed]);

  const choose = useCallback((next: Speed) => {
    chosen.current = true;
    setSpeed(next);
    settingSet(SPEED_SETTING, next).catch((error: unknown) =>
      console.error("The playback speed was not kept:", error),
    );
  }, []);

  return { speed, choose };
}
