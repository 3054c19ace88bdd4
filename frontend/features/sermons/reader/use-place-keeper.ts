// Keeps where the reader stands in the sermon shown: measured as the window scrolls (and once
// after a while on the sermon), written to the user store a moment after it stops and at once
// when the reader leaves the sermon (another sermon, another screen, the page going away). The history's current step follows it, and a
// sermon read to its end is marked read.
import { useEffect } from "react";
import { readingSet } from "../../../shared/lib/user-store/client";
import { readingHistory } from "../history/history-keeper";
import { readMarks } from "../read-marks/read-marks-store";
import { readingPlace, verseSpans, type ReadingPlace } from "./reading-place";
import { placeKey } from "./use-kept-place";

const SAVE_DELAY_MS = 400;
// A sermon stayed on this long is kept even when the window never scrolled (a short sermon, read
// whole at a glance).
const STAY_MS = 5000;

function sermonSection(sermon: number): HTMLElement | undefined {
  return [...document.querySelectorAll<HTMLElement>("section[data-sermon]")].find(
    (section) => section.dataset.sermon === String(sermon),
  );
}

/**
 * `sermon` is the number of the sermon shown; `placed` answers the key of the sermon once the
 * reader has put it where it belongs (nothing is measured before: the window still stands where
 * the last sermon left it).
 */
export function usePlaceKeeper(
  lng: string,
  sermon: number | undefined,
  placed: () => string | undefined,
): void {
  useEffect(() => {
    if (sermon === undefined) return;
    let frame = 0;
    let timer: ReturnType<typeof setTimeout> | undefined;
    let unsaved: ReadingPlace | undefined;
    let saved: ReadingPlace | undefined;

    const save = () => {
      clearTimeout(timer);
      timer = undefined;
      const place = unsaved;
      unsaved = undefined;
      if (!place) return;
      if (saved?.verse === place.verse && (saved.finished || !place.finished)) return;
      saved = place;
      readingSet(lng, sermon, place.verse, place.finished ? { finished: true } : {}).catch(
        (error: unknown) => console.error("Cannot keep the reading place:", error),
      );
      if (place.finished) readMarks().markRead(lng, sermon);
    };
    const measure = () => {
      frame = 0;
      if (placed() !== placeKey(lng, sermon)) return;
      const section = sermonSection(sermon);
      if (!section) return;
      const place = readingPlace(verseSpans(section), {
        scrollY: window.scrollY,
        height: window.innerHeight,
      });
      if (!place) return;
      unsaved = place;
      readingHistory().moveCurrent(lng, sermon, place.verse);
      clearTimeout(timer);
      timer = setTimeout(save, SAVE_DELAY_MS);
    };
    const onScroll = () => {
      frame ||= requestAnimationFrame(measure);
    };
    window.addEventListener("scroll", onScroll, { passive: true });
    window.addEventListener("pagehide", save);
    const stayed = setTimeout(measure, STAY_MS);
    return () => {
      clearTimeout(stayed);
      window.removeEventListener("scroll", onScroll);
      window.removeEventListener("pagehide", save);
      cancelAnimationFrame(frame);
      save();
    };
  }, [lng, sermon, placed]);
}
