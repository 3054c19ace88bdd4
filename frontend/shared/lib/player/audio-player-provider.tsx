import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  startTransition,
  useState,
  useSyncExternalStore,
  type ReactNode,
  type RefObject,
} from "react";
import { useTranslation } from "react-i18next";
import { useLanguage } from "../i18n/language-context";
import type { AudioTrack } from "./audio-track";
import { findNeighbourTrack, type RepeatMode } from "./neighbour-track";
import { showPlayerNotice } from "./player-notices";
import { releaseSource, resolveSource } from "./resolve-source";
import { trackCategory, type TrackCategory } from "./track-category";
import { TrackButtonStore, type TrackButtonState } from "./track-button-store";

export type { AudioTrack } from "./audio-track";
export type { RepeatMode } from "./neighbour-track";
export type { TrackCategory } from "./track-category";

type Id = string | number;

interface TrackFields {
  /** Remote address of the current track; empty: no track, no bar. */
  audioUrl: string;
  audioTitle: string;
  autoPlay: boolean;
  audioId?: Id;
  albumId?: Id;
  /** The history marker: set only when the track was started from the download history. */
  fileOriginalName: string;
}

export interface AudioPlayerState extends TrackFields {
  /** What the audio element plays: the kept copy's address or `audioUrl`; empty until resolved. */
  playedAudioUrl: string;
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
}

const NO_TRACK: TrackFields = {
  audioUrl: "",
  audioTitle: "",
  autoPlay: false,
  audioId: undefined,
  albumId: undefined,
  fileOriginalName: "",
};

const isSet = (id: Id | undefined | null): id is Id => id != null && id !== "";

function closes(track: AudioTrack): boolean {
  const id = track.modelId;
  return !track.url && !track.title && (id == null || id === "" || Number(id) === 0);
}

/** Whether two tracks play from the same source, so that the second need not look it up. */
function sameSource(a: TrackFields, b: TrackFields): boolean {
  return (
    a.audioUrl === b.audioUrl &&
    a.audioTitle === b.audioTitle &&
    a.audioId === b.audioId &&
    a.albumId === b.albumId &&
    a.autoPlay === b.autoPlay
  );
}

function reportPlayFailure(error: unknown): void {
  // A source that cannot play leaves the bar on its track; nothing is shown to the user.
  if (error instanceof DOMException && error.name === "AbortError") return;
  console.error(error);
}

const AudioPlayerContext = createContext<AudioPlayerState | undefined>(undefined);

/** Never changes, so its consumers are not re-rendered by the player. */
export interface PlayerControls {
  store: TrackButtonStore;
  setAudio: (track: AudioTrack) => void;
  togglePlayPause: () => void;
}
const PlayerControlsContext = createContext<PlayerControls | undefined>(undefined);

/**
 * The one audio player of the application: its state, its audio element and the player `bar`,
 * which is mounted beside the rest of the application so that it shows on every route.
 */
export function AudioPlayerProvider({ bar, children }: { bar?: ReactNode; children: ReactNode }) {
  const { lng } = useLanguage();
  const { t } = useTranslation();
  const audioRef = useRef<HTMLAudioElement>(null);
  const [fields, setFields] = useState<TrackFields>(NO_TRACK);
  const [playedAudioUrl, setPlayedAudioUrl] = useState("");
  const [play, setPlay] = useState(false);
  const [repeatMode, setRepeatMode] = useState<RepeatMode>("none");
  // The track current the first time next was used; kept for the whole run.
  const wrapTarget = useRef<Id | undefined>(undefined);
  // Bumped by every change of track, so that a next or previous still looking up its item does
  // not override a track the user picked in the meantime.
  const trackVersion = useRef(0);
  const latest = useRef({ fields, repeatMode, lng, t });
  useLayoutEffect(() => {
    latest.current = { fields, repeatMode, lng, t };
  });

  // The element's source is given directly rather than through a render, so that loading starts
  // in the same task as the press of play, before React updates whatever shows the track.
  const autoStart = useRef(false);
  const showSource = useCallback((url: string, autoPlay: boolean) => {
    const element = audioRef.current;
    // WebKit's own autoplay waits for "enough data", which an in-memory copy never reports (it
    // stays at "future data"), so a track asked to start by itself is started once it can play.
    autoStart.current = autoPlay && url !== "";
    if (element) {
      element.autoplay = autoPlay;
      if (url === "") {
        if (element.hasAttribute("src")) {
          // Closed: the element lets go of what it had loaded.
          element.pause();
          element.removeAttribute("src");
          element.load();
        }
      } else if (element.getAttribute("src") !== url) {
        element.src = url;
      }
    }
    // What shows a new track follows as a transition: React yields to the media element's own
    // tasks (its load, its pipeline's messages) instead of holding the thread until it is done.
    // Later updates land after it in order, so a close that follows still closes.
    if (url === "") setPlayedAudioUrl("");
    else startTransition(() => setPlayedAudioUrl(url));
  }, []);

  // The track whose source is being looked up, and its lookup's number: an answer for an older
  // one is dropped.
  const current = useRef<TrackFields>(NO_TRACK);
  const lookup = useRef(0);

  const clear = useCallback(() => {
    trackVersion.current += 1;
    lookup.current += 1;
    current.current = NO_TRACK;
    setFields(NO_TRACK);
    showSource("", false);
    setPlay(false);
  }, [showSource]);

  /** Looks the track's source up on disk and gives it to the element. */
  const startSource = useCallback(
    (track: TrackFields) => {
      const version = ++lookup.current;
      const { lng: locale, t: text } = latest.current;
      resolveSource({
        locale,
        category: trackCategory(track.audioTitle, track.albumId),
        title: track.audioTitle,
        audioUrl: track.audioUrl,
        online: navigator.onLine,
      })
        .then((source) => {
          if (version !== lookup.current) {
            if (source.kind === "kept") releaseSource(source.url);
            return;
          }
          if (source.kind === "offline") {
            showPlayerNotice(text("alert.cannot_download"));
            audioRef.current?.pause();
            clear();
            return;
          }
          showSource(source.url, track.autoPlay);
        })
        .catch((error: unknown) => {
          if (version === lookup.current) console.error(error);
        });
    },
    [showSource, clear],
  );

  const setAudio = useCallback(
    (track: AudioTrack) => {
      if (closes(track)) {
        clear();
        return;
      }
      trackVersion.current += 1;
      const next: TrackFields = {
        audioUrl: track.url,
        audioTitle: track.title,
        autoPlay: track.autoplay ?? false,
        audioId: track.modelId,
        albumId: isSet(track.albumId) ? track.albumId : undefined,
        fileOriginalName: track.historyMarker ?? "",
      };
      const before = current.current;
      current.current = next;
      startTransition(() => setFields(next));
      // The same track asked again keeps its source and its place.
      if (sameSource(before, next)) return;
      lookup.current += 1;
      if (next.audioUrl && next.audioTitle && isSet(next.audioId)) {
        startSource(next);
      }
    },
    [clear, startSource],
  );

  const closePlayer = clear;

  const onCanPlay = useCallback(() => {
    const element = audioRef.current;
    if (!autoStart.current || !element) return;
    autoStart.current = false;
    if (element.paused) element.play().catch(reportPlayFailure);
  }, []);

  // An in-memory copy lives as long as the element may still read it.
  useEffect(() => () => releaseSource(playedAudioUrl), [playedAudioUrl]);

  const move = useCallback(
    async (direction: "next" | "previous", locale?: string) => {
      const { fields: current, repeatMode: repeat, lng: currentLocale, t: text } = latest.current;
      if (!isSet(current.audioId)) return;
      if (direction === "next" && wrapTarget.current === undefined) {
        wrapTarget.current = current.audioId;
      }
      const version = trackVersion.current;
      try {
        const outcome = await findNeighbourTrack({
          direction,
          locale: locale ?? currentLocale,
          current,
          repeatMode: repeat,
          wrapTarget: wrapTarget.current,
          online: navigator.onLine,
        });
        if (version !== trackVersion.current) return;
        if (outcome.kind === "offline") showPlayerNotice(text("alert.cannot_download"));
        else if (outcome.kind === "track") setAudio(outcome.track);
      } catch (error) {
        console.error(error);
      }
    },
    [setAudio],
  );
  const playNext = useCallback((locale?: string) => move("next", locale), [move]);
  const playPrevious = useCallback((locale?: string) => move("previous", locale), [move]);

  const togglePlayPause = useCallback(() => {
    const element = audioRef.current;
    if (!element) return;
    if (element.paused) element.play().catch(reportPlayFailure);
    else element.pause();
  }, []);

  const onEnded = useCallback(() => {
    setPlay(false);
    const element = audioRef.current;
    if (latest.current.repeatMode === "one" && element) {
      element.currentTime = 0;
      element.play().catch(reportPlayFailure);
      return;
    }
    void playNext();
  }, [playNext]);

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
      play,
      repeatMode,
      category: trackCategory(fields.audioTitle, fields.albumId),
      track: fields.audioUrl
        ? {
            url: fields.audioUrl,
            title: fields.audioTitle,
            modelId: fields.audioId,
            albumId: fields.albumId,
            autoplay: fields.autoPlay,
            historyMarker: fields.fileOriginalName || undefined,
          }
        : undefined,
      audioRef,
      setAudio,
      closePlayer,
      playNext,
      playPrevious,
      togglePlayPause,
      setPlay,
      setRepeatMode,
    }),
    [
      fields,
      playedAudioUrl,
      play,
      repeatMode,
      setAudio,
      closePlayer,
      playNext,
      playPrevious,
      togglePlayPause,
    ],
  );

  return (
    <AudioPlayerContext.Provider value={value}>
      <PlayerControlsContext.Provider value={controls}>{children}</PlayerControlsContext.Provider>
      <audio
        ref={audioRef}
        preload="auto"
        hidden
        onCanPlay={onCanPlay}
        onPlaying={() => {
          autoStart.current = false;
          setPlay(true);
        }}
        onPause={() => setPlay(false)}
        onEnded={onEnded}
      />
      {bar}
    </AudioPlayerContext.Provider>
  );
}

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
