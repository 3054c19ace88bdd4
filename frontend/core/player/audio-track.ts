// What the player is asked to play.
export interface AudioTrack {
  url: string;
  title: string;
  modelId?: string | number;
  albumId?: string | number;
  autoplay?: boolean;
  /** Set when the track was opened from the download history, so next/previous walk that list. */
  historyMarker?: string;
  /**
   * The caller saw the kept copy on disk a moment ago: the player starts it at once and checks
   * again meanwhile, moving to the remote address if the copy has gone.
   */
  kept?: boolean;
}
