// The current track as the player keeps it, and how it is made from what the player is asked.
import type { AudioTrack } from "./audio-track";

type Id = string | number;

export interface TrackFields {
  /** Remote address of the current track; empty: no track, no bar. */
  audioUrl: string;
  audioTitle: string;
  autoPlay: boolean;
  audioId?: Id;
  albumId?: Id;
  /** The history marker: set only when the track was started from the download history. */
  fileOriginalName: string;
}

export const NO_TRACK: TrackFields = {
  audioUrl: "",
  audioTitle: "",
  autoPlay: false,
  audioId: undefined,
  albumId: undefined,
  fileOriginalName: "",
};

export const isSet = (id: Id | undefined | null): id is Id => id != null && id !== "";

/** An empty url and title with model id 0 (or none) close the player. */
export function closes(track: AudioTrack): boolean {
  const id = track.modelId;
  return !track.url && !track.title && (id == null || id === "" || Number(id) === 0);
}

export function trackFields(track: AudioTrack): TrackFields {
  return {
    audioUrl: track.url,
    audioTitle: track.title,
    autoPlay: track.autoplay ?? false,
    audioId: track.modelId,
    albumId: isSet(track.albumId) ? track.albumId : undefined,
    fileOriginalName: track.historyMarker ?? "",
  };
}

/** The track as it was asked for; undefined when there is none. */
export function askedTrack(fields: TrackFields): AudioTrack | undefined {
  if (!fields.audioUrl) return undefined;
  return {
    url: fields.audioUrl,
    title: fields.audioTitle,
    modelId: fields.audioId,
    albumId: fields.albumId,
    autoplay: fields.autoPlay,
    historyMarker: fields.fileOriginalName || undefined,
  };
}

/** Whether a track needs a source at all: it has an address, a title and an id. */
export const playable = (fields: TrackFields): boolean =>
  fields.audioUrl !== "" && fields.audioTitle !== "" && isSet(fields.audioId);

/** Whether two tracks play from the same source, so that the second need not look it up. */
export function sameSource(a: TrackFields, b: TrackFields): boolean {
  return (
    a.audioUrl === b.audioUrl &&
    a.audioTitle === b.audioTitle &&
    a.audioId === b.audioId &&
    a.albumId === b.albumId &&
    a.autoPlay === b.autoPlay
  );
}
