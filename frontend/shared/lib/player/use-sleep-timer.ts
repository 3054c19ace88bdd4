// The sleep timer's choice, held with the player; the fade itself (sleep-fade) is loaded when a
// listener first sets the timer and runs while a choice is in force.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import type { SleepChoice } from "./sleep-timer";

export interface SleepTimer {
  /** What the timer waits for; undefined while it is off. */
  choice: SleepChoice | undefined;
  /** When it was set, in the clock's milliseconds: the time counts from the choice. */
  setAt: number | undefined;
  set: (choice: SleepChoice | undefined) => void;
  /** At a track's end: true when the timer waited for it, so nothing plays next. */
  takesEnd: () => boolean;
}

interface Setting {
  choice: SleepChoice | undefined;
  setAt: number | undefined;
}

const OFF: Setting = { choice: undefined, setAt: undefined };

export function useSleepTimer(): SleepTimer {
  const [{ choice, setAt }, setSetting] = useState<Setting>(OFF);
  const set = useCallback((next: SleepChoice | undefined) => {
    setSetting({ choice: next, setAt: next === undefined ? undefined : Date.now() });
  }, []);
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
  return useMemo(() => ({ choice, setAt, set, takesEnd }), [choice, setAt, set, takesEnd]);
}
