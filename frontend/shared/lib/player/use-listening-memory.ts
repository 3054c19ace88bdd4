// The player's listening memory (listening-memory) on the application's audio element, with the
// track keys of the language in force and the user store behind it.
import { useEffect, useState, type RefObject } from "react";
import { ListeningMemory } from "./listening-memory";
import { placeStore } from "./listening-store";
import { withModule } from "./lazy-module";
import { numberLookup } from "./player-lookups";
import { trackKeyOf } from "./track-key";

const sermonNumber = (lang: string, id: number | string) =>
  withModule(numberLookup, (m) => m.sermonNumber(lang, id));

export function useListeningMemory(
  audioRef: RefObject<HTMLAudioElement | null>,
  lng: string,
): ListeningMemory {
  const [memory] = useState(
    () =>
      new ListeningMemory(
        placeStore,
        (lang, fields) => trackKeyOf(lang, fields, sermonNumber),
        lng,
      ),
  );
  useEffect(() => memory.languageChanged(lng), [lng, memory]);
  useEffect(() => {
    const element = audioRef.current;
    return element ? memory.attach(element) : undefined;
  }, [audioRef, memory]);
  return memory;
}
