// Reads a figure of the shared audio element and re-renders when the element reports a change.
import { useCallback, useSyncExternalStore, type RefObject } from "react";

type Media = HTMLMediaElement;

export function useMediaValue<T extends number | boolean>(
  ref: RefObject<Media | null>,
  read: (element: Media) => T,
  fallback: T,
  events: readonly string[],
): T {
  const subscribe = useCallback(
    (notify: () => void) => {
      const element = ref.current;
      if (!element) return () => {};
      for (const name of events) element.addEventListener(name, notify);
      return () => {
        for (const name of events) element.removeEventListener(name, notify);
      };
    },
    [ref, events],
  );
  const snapshot = useCallback(() => {
    const element = ref.current;
    return element ? read(element) : fallback;
  }, [ref, read, fallback]);
  return useSyncExternalStore(subscribe, snapshot);
}

const TIME_EVENTS = ["timeupdate", "seeked", "emptied", "loadedmetadata"] as const;
// WebKit sometimes reports a duration of 0 at loadedmetadata for a long file and corrects it
// later without any durationchange, so the duration is read again at every timeupdate.
const DURATION_EVENTS = ["durationchange", "loadedmetadata", "timeupdate", "emptied"] as const;
const LOAD_EVENTS = ["progress", "timeupdate", "emptied", "loadeddata"] as const;
const VOLUME_EVENTS = ["volumechange"] as const;

const readTime = (e: Media) => e.currentTime;
const readDuration = (e: Media) => (Number.isFinite(e.duration) ? e.duration : 0);
const readVolume = (e: Media) => e.volume;
const readMuted = (e: Media) => e.muted;

/** The end of the loaded stretch that holds the play position (else the last one), in seconds. */
export function loadedUntil(element: Media): number {
  const ranges = element.buffered;
  if (!ranges || ranges.length === 0) return 0;
  for (let i = 0; i < ranges.length; i++) {
    if (ranges.start(i) <= element.currentTime && element.currentTime <= ranges.end(i)) {
      return ranges.end(i);
    }
  }
  return ranges.end(ranges.length - 1);
}

export function useMediaFigures(ref: RefObject<Media | null>) {
  return {
    time: useMediaValue(ref, readTime, 0, TIME_EVENTS),
    duration: useMediaValue(ref, readDuration, 0, DURATION_EVENTS),
    loaded: useMediaValue(ref, loadedUntil, 0, LOAD_EVENTS),
    volume: useMediaValue(ref, readVolume, 1, VOLUME_EVENTS),
    muted: useMediaValue(ref, readMuted, false, VOLUME_EVENTS),
  };
}
