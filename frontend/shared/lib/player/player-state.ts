// The player's state and every change to it, in one reducer: the track, what the element plays,
// whether it plays, and the repeat mode.
import type { RepeatMode } from "./audio-track";
import { NO_TRACK, type TrackFields } from "./track-fields";

export interface PlayerState {
  fields: TrackFields;
  /** What the audio element plays: the kept copy's address or the remote one; empty until known. */
  playedAudioUrl: string;
  play: boolean;
  repeatMode: RepeatMode;
}

export type PlayerAction =
  | { type: "track"; fields: TrackFields }
  | { type: "source"; url: string }
  | { type: "close" }
  | { type: "play"; play: boolean }
  | { type: "repeat"; mode: RepeatMode };

export const INITIAL_PLAYER: PlayerState = {
  fields: NO_TRACK,
  playedAudioUrl: "",
  play: false,
  repeatMode: "none",
};

export function playerReducer(state: PlayerState, action: PlayerAction): PlayerState {
  switch (action.type) {
    case "track":
      return { ...state, fields: action.fields };
    case "source":
      return action.url === state.playedAudioUrl ? state : { ...state, playedAudioUrl: action.url };
    case "close":
      // The repeat mode is the user's choice and outlives the track.
      return { ...state, fields: NO_TRACK, playedAudioUrl: "", play: false };
    case "play":
      return action.play === state.play ? state : { ...state, play: action.play };
    case "repeat":
      return { ...state, repeatMode: action.mode };
  }
}
