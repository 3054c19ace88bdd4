// The sleep timer's choice, held with the player; the fade itself (sleep-fade) is loaded when a
// listener first sets the timer and runs while a choice is in force.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { fadeStartsAt, type SleepChoice } from "./sleep-timer";

export interface SleepTimer {
  /** What the timer waits for; undefined while it is off. */
  choice: SleepChoice | undefined;
  /** For a number of minutes: when the fade begins, in the clock's milliseconds. */
  fadesAt: number | undefined;
  set: (choice: SleepChoice | undefined) => void;
  /** At a track's end: true when the timer waited for it, so nothing plays next. */
  takesEnd: () => boolean;
}

interface Setting {
  choice: SleepChoice | undefined;
  fadesAt: number | undefined;
}

const OFF: Setting = { choice: undefined, fadesAt: undefined };

export function useSleepTimer(): SleepTimer {
  const [{ choice, fadesAt }, setSetting] = useState<Setting>(OFF);
  // The time counts from the choice, not from when the fade's module has loaded.
  const set = useCallback((next: SleepChoice | undefined) => {
    setSetting({
      choice: next,
      fadesAt: typeof next === "number" ? fadeStartsAt(next, Date.now()) : undefined,
    });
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
  return useMemo(() => ({ choice, fadesAt, set, takesEnd }), [choice, fadesAt, set, takesEnd]);
}
