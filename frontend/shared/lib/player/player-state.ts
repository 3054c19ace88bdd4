// The player's state and every change to it, in one reducer: the track, whether it plays, and the
// repeat mode. What the element plays is the element's own (use-audio-element).
import type { RepeatMode } from "./audio-track";
import { NO_TRACK, type TrackFields } from "./track-fields";

export interface PlayerState {
  fields: TrackFields;
  play: boolean;
  repeatMode: RepeatMode;
}

export type PlayerAction =
  | { type: "track"; fields: TrackFields }
  | { type: "close" }
  | { type: "play"; play: boolean }
  | { type: "repeat"; mode: RepeatMode };

export const INITIAL_PLAYER: PlayerState = {
  fields: NO_TRACK,
  play: false,
  repeatMode: "none",
};

export function playerReducer(state: PlayerState, action: PlayerAction): PlayerState {
  switch (action.type) {
    case "track":
      return { ...state, fields: action.fields };
    case "close":
      // The repeat mode is the user's choice and outlives the track.
      return { ...state, fields: NO_TRACK, play: false };
    case "play":
      return action.play === state.play ? state : { ...state, play: action.play };
    case "repeat":
      return { ...state, repeatMode: action.mode };
  }
}
