// The sermon of a language read most recently and the verse it was left at, as the user store
// says; asked again when `again` changes.
import { useEffect, useState } from "react";
import { readingLast } from "../user-store/client";
import type { LastReading } from "../user-store/types";

export function useLastReading(lng: string, again?: unknown): LastReading | undefined {
  const [last, setLast] = useState<{ lng: string; reading: LastReading | null }>();
  useEffect(() => {
    let live = true;
    readingLast(lng)
      .then((reading) => {
        if (live) setLast({ lng, reading });
      })
      .catch((error: unknown) => console.error("Cannot read the last sermon read:", error));
    return () => {
      live = false;
    };
  }, [lng, again]);
  return last?.lng === lng ? (last.reading ?? undefined) : undefined;
}
