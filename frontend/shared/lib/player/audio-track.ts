// What the player is asked to play.
export interface AudioTrack {
  url: string;
  title: string;
  modelId?: string | number;
  albumId?: string | number;
  autoplay?: boolean;
  /** Set when the track was opened from the download history, so next/previous walk that list. */
  historyMarker?: string;
}

/** After a track: stop, play it again, or go on and wrap round at the end. */
export type RepeatMode = "none" | "one" | "all";
