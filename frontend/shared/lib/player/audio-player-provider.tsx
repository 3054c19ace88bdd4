// The one audio player of the application: its state (player-state), its element
// (use-audio-element), where a track plays from (use-track-source) and what comes next
// (use-neighbour-track), joined here and given to the rest through player-context.
import {
  startTransition,
  useCallback,
  useLayoutEffect,
  useMemo,
  useReducer,
  useRef,
  useState,
  type ReactNode,
} from "react";
import { useTranslation } from "react-i18next";
import { useLanguage } from "../i18n/language-context";
import type { AudioTrack, RepeatMode } from "./audio-track";
import {
  AudioPlayerContext,
  PlayerControlsContext,
  type AudioPlayerState,
  type PlayerControls,
} from "./player-context";
import type { FailureReason } from "../failures/failure-reason";
import { failureText } from "../failures/failure-text";
import { showPlayerNotice } from "./player-notices";
import { INITIAL_PLAYER, playerReducer } from "./player-state";
import { TrackButtonStore } from "./track-button-store";
import { trackCategory } from "./track-category";
import { askedTrack, closes, NO_TRACK, trackFields } from "./track-fields";
import { useAudioElement } from "./use-audio-element";
import { PlayerExtras } from "./player-extras";
import { useListeningMemory } from "./use-listening-memory";
import { useNeighbourTrack } from "./use-neighbour-track";
import { useSleepTimer } from "./use-sleep-timer";
import { useTrackSource } from "./use-track-source";

/** The player and its audio element, with the player `bar` beside the rest so it shows on every route. */
export function AudioPlayerProvider({ bar, children }: { bar?: ReactNode; children: ReactNode }) {
  const { lng } = useLanguage();
  const { t } = useTranslation();
  const [state, dispatch] = useReducer(playerReducer, INITIAL_PLAYER);
  const { fields, play, repeatMode } = state;
  // Bumped by every change of track, so that a next or previous still looking up its item does
  // not override a track the user picked in the meantime.
  const trackVersion = useRef(0);
  const latest = useRef({ fields, repeatMode, lng, t });
  useLayoutEffect(() => {
    latest.current = { fields, repeatMode, lng, t };
  });

  // Said in the bar rather than in a message: a track the player moved to by itself may fail
  // while the user reads, and a message would stand in the way.
  const [failure, setFailure] = useState("");
  const trackFailed = useCallback((reason: FailureReason) => {
    setFailure(failureText(latest.current.t, "track", reason));
  }, []);
  const element = useAudioElement(dispatch, trackFailed);
  const { audioRef, playedAudioUrl, showSource, pause, replay, togglePlayPause } = element;
  const memory = useListeningMemory(audioRef, lng);
  const sleep = useSleepTimer();
  const { set: setSleep, takesEnd } = sleep;

  const closeTrack = useCallback(() => {
    memory.trackChanged(NO_TRACK);
    setSleep(undefined);
    trackVersion.current += 1;
    dispatch({ type: "close" });
    showSource("", false);
  }, [showSource, memory, setSleep]);
  const tellOffline = useCallback(() => {
    showPlayerNotice(latest.current.t("alert.cannot_download"));
  }, []);
  const unreachable = useCallback(() => {
    tellOffline();
    pause();
    closeTrack();
  }, [tellOffline, pause, closeTrack]);
  const locale = useCallback(() => latest.current.lng, []);
  const { follow, forget } = useTrackSource({ locale, show: showSource, unreachable });

  const clear = useCallback(() => {
    forget();
    closeTrack();
  }, [forget, closeTrack]);

  const setAudio = useCallback(
    (track: AudioTrack) => {
      if (closes(track)) {
        clear();
        return;
      }
      const version = ++trackVersion.current;
      const next = trackFields(track);
      startTransition(() => dispatch({ type: "track", fields: next }));
      // Its source is set once the memory has taken it, unless another track came first.
      memory.trackChanged(next, () => {
        if (trackVersion.current === version) follow(next);
      });
    },
    [clear, follow, memory],
  );

  const { playNext, playPrevious } = useNeighbourTrack({
    latest,
    trackVersion,
    setAudio,
    offline: tellOffline,
  });

  const onEnded = useCallback(() => {
    dispatch({ type: "play", play: false });
    if (takesEnd()) return;
    if (latest.current.repeatMode === "one" && replay()) return;
    void playNext();
  }, [replay, playNext, takesEnd]);

  const setPlay = useCallback((playing: boolean) => dispatch({ type: "play", play: playing }), []);
  const setRepeatMode = useCallback((mode: RepeatMode) => dispatch({ type: "repeat", mode }), []);

  const [store] = useState(() => new TrackButtonStore());
  useLayoutEffect(() => {
    store.update({ audioUrl: fields.audioUrl, loaded: playedAudioUrl !== "", play });
  }, [store, fields.audioUrl, playedAudioUrl, play]);
  const controls = useMemo<PlayerControls>(
    () => ({ store, setAudio, togglePlayPause }),
    [store, setAudio, togglePlayPause],
  );

  const value = useMemo<AudioPlayerState>(
    () => ({
      ...fields,
      playedAudioUrl,
      failure,
      play,
      repeatMode,
      category: trackCategory(fields.audioTitle, fields.albumId),
      track: askedTrack(fields),
      audioRef,
      setAudio,
      closePlayer: clear,
      playNext,
      playPrevious,
      togglePlayPause,
      setPlay,
      setRepeatMode,
      sleep,
    }),
    [
      fields,
      playedAudioUrl,
      failure,
      play,
      repeatMode,
      audioRef,
      setAudio,
      clear,
      playNext,
      playPrevious,
      togglePlayPause,
      setPlay,
      setRepeatMode,
      sleep,
    ],
  );

  return (
    <AudioPlayerContext.Provider value={value}>
      <PlayerControlsContext.Provider value={controls}>{children}</PlayerControlsContext.Provider>
      <audio
        ref={audioRef}
        preload="auto"
        hidden
        onCanPlay={element.onCanPlay}
        onPlaying={element.onPlaying}
        onPause={element.onPause}
        onError={element.onError}
        // Every new load (another track, or this one tried again) starts without the old failure.
        onLoadStart={() => setFailure("")}
        onEnded={onEnded}
      />
      <PlayerExtras player={value} />
      {bar}
    </AudioPlayerContext.Provider>
  );
}
