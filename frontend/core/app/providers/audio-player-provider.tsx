import { createContext, useContext, useMemo, useState, type ReactNode } from "react";

/** What the player is asked to play. */
export interface AudioTrack {
  url: string;
  title: string;
  modelId?: string | number;
  albumId?: string | number;
  autoplay?: boolean;
  /** Set when the track was opened from the download history, so next/previous walk that list. */
  historyMarker?: string;
}

interface AudioPlayerState {
  track: AudioTrack | undefined;
  setAudio: (track: AudioTrack) => void;
  closePlayer: () => void;
}

const AudioPlayerContext = createContext<AudioPlayerState | undefined>(undefined);

/** The global player state; `bar` (the player bar) is shown beside the rest of the application. */
export function AudioPlayerProvider({ bar, children }: { bar?: ReactNode; children: ReactNode }) {
  const [track, setTrack] = useState<AudioTrack | undefined>(undefined);
  const value = useMemo<AudioPlayerState>(
    () => ({ track, setAudio: setTrack, closePlayer: () => setTrack(undefined) }),
    [track],
  );
  return (
    <AudioPlayerContext.Provider value={value}>
      {children}
      {bar}
    </AudioPlayerContext.Provider>
  );
}

export function useAudioPlayer(): AudioPlayerState {
  const state = useContext(AudioPlayerContext);
  if (!state) throw new Error("useAudioPlayer must be used inside AudioPlayerProvider");
  return state;
}
