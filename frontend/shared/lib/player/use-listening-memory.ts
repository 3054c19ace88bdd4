// The player's listening memory on the application's audio element, for the language in force:
// loaded once the first screen has settled, or with the first track if that comes sooner.
import { useEffect, useState, type RefObject } from "react";
import { whenSettled } from "../hooks/when-settled";
import { DeferredMemory } from "./deferred-memory";
import { memoryLookup } from "./player-lookups";

export function useListeningMemory(
  audioRef: RefObject<HTMLAudioElement | null>,
  lng: string,
): DeferredMemory {
  const [memory] = useState(() => new DeferredMemory(memoryLookup, lng));
  useEffect(() => memory.languageChanged(lng), [lng, memory]);
  useEffect(() => {
    const element = audioRef.current;
    return element ? memory.attach(element) : undefined;
  }, [audioRef, memory]);
  useEffect(() => whenSettled(() => memory.preload()), [memory]);
  return memory;
}
