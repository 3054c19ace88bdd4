// Next and previous: the neighbour track is looked up (loaded with the first use) and played,
// unless the user picked another track in the meantime.
import { useCallback, useRef, type RefObject } from "react";
import type { AudioTrack, RepeatMode } from "./audio-track";
import { withModule } from "./lazy-module";
import { neighbourLookup } from "./player-lookups";
import { isSet, type TrackFields } from "./track-fields";

interface NeighbourInputs {
  /** What is current when a move starts. */
  latest: RefObject<{ fields: TrackFields; repeatMode: RepeatMode; lng: string }>;
  /** Bumped by every change of track. */
  trackVersion: RefObject<number>;
  setAudio: (track: AudioTrack) => void;
  offline: () => void;
}

export function useNeighbourTrack({ latest, trackVersion, setAudio, offline }: NeighbourInputs) {
  // The track current the first time next was used; kept for the whole run.
  const wrapTarget = useRef<string | number | undefined>(undefined);

  const move = useCallback(
    async (direction: "next" | "previous", locale?: string) => {
      const { fields: current, repeatMode, lng } = latest.current;
      if (!isSet(current.audioId)) return;
      if (direction === "next" && wrapTarget.current === undefined) {
        wrapTarget.current = current.audioId;
      }
      const version = trackVersion.current;
      const request = {
        direction,
        locale: locale ?? lng,
        current,
        repeatMode,
        wrapTarget: wrapTarget.current,
        online: navigator.onLine,
      };
      try {
        const outcome = await withModule(neighbourLookup, (m) => m.findNeighbourTrack(request));
        if (version !== trackVersion.current) return;
        if (outcome.kind === "offline") offline();
        else if (outcome.kind === "track") setAudio(outcome.track);
      } catch (error) {
        console.error(error);
      }
    },
    [latest, trackVersion, setAudio, offline],
  );
  const playNext = useCallback((locale?: string) => move("next", locale), [move]);
  const playPrevious = useCallback((locale?: string) => move("previous", locale), [move]);
  return { playNext, playPrevious };
}
