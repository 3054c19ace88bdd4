// The reading text size kept in the user store across runs: read once at start, written a moment
// after the slider stops moving.
import { useEffect, useLayoutEffect, useRef } from "react";
import { settingGet, settingSet } from "../user-store/client";
import { useTextSize } from "./text-size";

export const TEXT_SIZE_SETTING = "reader.text_size";
const SAVE_DELAY_MS = 300;
// The slider's range; a kept value outside it is not taken.
const SMALLEST = 16;
const LARGEST = 60;

/** A kept value as a text size, or undefined when it cannot be one. */
export function keptTextSize(value: unknown): number | undefined {
  return typeof value === "number" &&
    Number.isInteger(value) &&
    value >= SMALLEST &&
    value <= LARGEST
    ? value
    : undefined;
}

/** Rendered inside the text size's provider; shows nothing. */
export function KeptTextSize() {
  const { textSize, setTextSize } = useTextSize();
  // The size the store holds, as far as this run knows; undefined until it has answered.
  const stored = useRef<number | undefined>(undefined);
  const startSize = useRef(textSize);
  const latest = useRef(textSize);
  useLayoutEffect(() => {
    latest.current = textSize;
  });

  useEffect(() => {
    let live = true;
    settingGet(TEXT_SIZE_SETTING)
      .then((value) => {
        if (!live) return;
        const kept = keptTextSize(value);
        stored.current = kept ?? startSize.current;
        // A size chosen while the store answered stays.
        if (kept !== undefined && latest.current === startSize.current) setTextSize(kept);
      })
      .catch((error: unknown) => {
        console.error("Cannot read the kept text size:", error);
        stored.current = startSize.current;
      });
    return () => {
      live = false;
    };
  }, [setTextSize]);

  useEffect(() => {
    if (stored.current === undefined || stored.current === textSize) return;
    const timer = setTimeout(() => {
      stored.current = textSize;
      settingSet(TEXT_SIZE_SETTING, textSize).catch((error: unknown) =>
        console.error("Cannot keep the text size:", error),
      );
    }, SAVE_DELAY_MS);
    return () => clearTimeout(timer);
  }, [textSize]);

  return null;
}
