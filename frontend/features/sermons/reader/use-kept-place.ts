// The verse where the reader left a sermon, asked of the user store as soon as the sermon is
// named, so it is known by the time the sermon's text arrives.
import { useEffect, useState } from "react";
import { readingGet } from "../../../shared/lib/user-store/client";
import { leadingInteger } from "./reader-verses";

export interface KeptPlace {
  /** "<lang>/<sermon number>" it answers for. */
  key: string;
  /** The verse, or null when none is kept (or the store could not say). */
  verse: number | null;
}

export function placeKey(lng: string, sermon: number): string {
  return `${lng}/${sermon}`;
}

export function useKeptPlace(lng: string, number: string): KeptPlace | undefined {
  const [place, setPlace] = useState<KeptPlace | undefined>();
  // Forgotten in the render that names another sermon: coming back to a sermon soon after
  // leaving it must not find the place it had before it was read.
  const [askedFor, setAskedFor] = useState(`${lng}/${number}`);
  if (askedFor !== `${lng}/${number}`) {
    setAskedFor(`${lng}/${number}`);
    setPlace(undefined);
  }
  useEffect(() => {
    const sermon = leadingInteger(number);
    if (Number.isNaN(sermon)) return;
    const key = placeKey(lng, sermon);
    let live = true;
    readingGet(lng, sermon)
      .then(
        (kept) => kept?.verse ?? null,
        (error: unknown) => {
          console.error("Cannot read where the sermon was left:", error);
          return null;
        },
      )
      .then((verse) => {
        if (live) setPlace({ key, verse });
      });
    return () => {
      live = false;
    };
  }, [lng, number]);
  return place;
}
