// The sleep timer's whole minutes left, renewed as each one runs out.
import { useEffect, useState } from "react";
import {
  FADE_MS,
  fadeOf,
  minutesLeft,
  sleepMinuteMs,
  type SleepChoice,
} from "../../shared/lib/player/sleep-timer";

/** For a choice of minutes set at `setAt`; undefined for any other. */
export function useMinutesLeft(
  choice: SleepChoice | undefined,
  setAt: number | undefined,
): number | undefined {
  const fadesAt = choice === undefined || setAt === undefined ? undefined : fadeOf(choice, setAt);
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    if (fadesAt === undefined) return;
    const minuteMs = sleepMinuteMs();
    let timer = 0;
    const next = () => {
      const current = Date.now();
      setNow(current);
      const left = fadesAt + FADE_MS - current;
      if (left <= 0) return;
      // Just past the moment the count drops by one.
      timer = window.setTimeout(next, (left % minuteMs || minuteMs) + 1);
    };
    next();
    return () => window.clearTimeout(timer);
  }, [fadesAt]);
  return fadesAt === undefined ? undefined : minutesLeft(fadesAt, now);
}
