// Where the current track plays from: its kept copy when there is one, else its remote address.
// The look-up is loaded with the first track; from then on it starts in the caller's own task, so
// the press of play reaches the disk before anything renders.
import { useCallback, useRef } from "react";
import { withModule } from "./lazy-module";
import { sourceLookup } from "./player-lookups";
import { releaseSource } from "./release-source";
import { trackCategory } from "./track-category";
import { NO_TRACK, playable, sameSource, type TrackFields } from "./track-fields";

interface SourceHandlers {
  /** The content locale the kept copies are looked for under. */
  locale: () => string;
  /** Gives the element its source. */
  show: (url: string, autoPlay: boolean) => void;
  /** Neither kept nor reachable: the track is given up. */
  unreachable: () => void;
}

export function useTrackSource({ locale, show, unreachable }: SourceHandlers) {
  // The track whose source is being looked up, and its lookup's number: an answer for an older
  // one is dropped.
  const current = useRef<TrackFields>(NO_TRACK);
  const lookup = useRef(0);

  /** No track any more: an answer still on its way is dropped. */
  const forget = useCallback(() => {
    lookup.current += 1;
    current.current = NO_TRACK;
  }, []);

  const start = useCallback(
    (track: TrackFields) => {
      const version = lookup.current;
      const request = {
        locale: locale(),
        category: trackCategory(track.audioTitle, track.albumId),
        title: track.audioTitle,
        audioUrl: track.audioUrl,
        online: navigator.onLine,
      };
      withModule(sourceLookup, (m) => m.resolveSource(request))
        .then((source) => {
          if (version !== lookup.current) {
            if (source.kind === "kept") releaseSource(source.url);
            return;
          }
          if (source.kind === "offline") {
            forget();
            unreachable();
          } else show(source.url, track.autoPlay);
        })
        .catch((error: unknown) => {
          if (version === lookup.current) console.error(error);
        });
    },
    [locale, show, unreachable, forget],
  );

  /** Follows a new current track: looks its source up unless it plays from the one it has. */
  const follow = useCallback(
    (track: TrackFields) => {
      const before = current.current;
      current.current = track;
      // The same track asked again keeps its source and its place.
      if (sameSource(before, track)) return;
      lookup.current += 1;
      if (playable(track)) start(track);
    },
    [start],
  );

  return { follow, forget };
}
