// What the player gives the rest of the application, and the hooks that read it.
import { createContext, useContext, useSyncExternalStore, type RefObject } from "react";
import type { AudioTrack, RepeatMode } from "./audio-track";
import type { TrackButtonState, TrackButtonStore } from "./track-button-store";
import type { TrackCategory } from "./track-category";
import type { TrackFields } from "./track-fields";
import type { SleepTimer } from "./use-sleep-timer";

export interface AudioPlayerState extends TrackFields {
  /** What the audio element plays: the kept copy's address or `audioUrl`; empty until resolved. */
  playedAudioUrl: string;
  /** Why the current track cannot be played, in the catalogue's words; empty while it can. */
  failure: string;
  play: boolean;
  repeatMode: RepeatMode;
  category: TrackCategory;
  /** The current track as it was asked for; undefined when the player is closed. */
  track: AudioTrack | undefined;
  /** The one audio element of the application. */
  audioRef: RefObject<HTMLAudioElement | null>;
  /** Makes `track` current; an empty url and title with model id 0 close the player. */
  setAudio: (track: AudioTrack) => void;
  closePlayer: () => void;
  /** Moves on; `locale` defaults to the current content locale. */
  playNext: (locale?: string) => Promise<void>;
  playPrevious: (locale?: string) => Promise<void>;
  togglePlayPause: () => void;
  setPlay: (play: boolean) => void;
  setRepeatMode: (mode: RepeatMode) => void;
  sleep: SleepTimer;
}

/** Never changes, so its consumers are not re-rendered by the player. */
export interface PlayerControls {
  store: TrackButtonStore;
  setAudio: (track: AudioTrack) => void;
  togglePlayPause: () => void;
}

export const AudioPlayerContext = createContext<AudioPlayerState | undefined>(undefined);
export const PlayerControlsContext = createContext<PlayerControls | undefined>(undefined);

export function useAudioPlayer(): AudioPlayerState {
  const state = useContext(AudioPlayerContext);
  if (!state) throw new Error("useAudioPlayer must be used inside AudioPlayerProvider");
  return state;
}

/** The player's actions alone: their users are not re-rendered as the player's state changes. */
export function usePlayerControls(): PlayerControls {
  const controls = useContext(PlayerControlsContext);
  if (!controls) throw new Error("usePlayerControls must be used inside AudioPlayerProvider");
  return controls;
}

/**
 * For the play button of a row playing `audioUrl`: its state, re-rendering only when that state
 * changes, and the actions it needs.
 */
export function useTrackButton(audioUrl: string): PlayerControls & { state: TrackButtonState } {
  const controls = usePlayerControls();
  const { store } = controls;
  const state = useSyncExternalStore(store.subscribe, () => store.stateOf(audioUrl));
  return { ...controls, state };
}
