import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
  type RefObject,
} from "react";
import { useTranslation } from "react-i18next";
import { useLanguage } from "../../i18n/language-context";
import type { AudioTrack } from "../../player/audio-track";
import { findNeighbourTrack, type RepeatMode } from "../../player/neighbour-track";
import { showPlayerNotice } from "../../player/player-notices";
import { releaseSource, resolveSource } from "../../player/resolve-source";
import { trackCategory, type TrackCategory } from "../../player/track-category";

export type { AudioTrack } from "../../player/audio-track";
export type { RepeatMode } from "../../player/neighbour-track";
export type { TrackCategory } from "../../player/track-category";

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

function reportPlayFailure(error: unknown): void {
  // A source that cannot play leaves the bar on its track; nothing is shown to the user.
  if (error instanceof DOMException && error.name === "AbortError") return;
  console.error(error);
}

const AudioPlayerContext = createContext<AudioPlayerState | undefined>(undefined);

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

  const setAudio = useCallback((track: AudioTrack) => {
    trackVersion.current += 1;
    if (closes(track)) {
      setFields(NO_TRACK);
      setPlayedAudioUrl("");
      setPlay(false);
      return;
    }
    setFields({
      audioUrl: track.url,
      audioTitle: track.title,
      autoPlay: track.autoplay ?? false,
      audioId: track.modelId,
      albumId: isSet(track.albumId) ? track.albumId : undefined,
      fileOriginalName: track.historyMarker ?? "",
    });
  }, []);

  const closePlayer = useCallback(() => setAudio({ url: "", title: "", modelId: 0 }), [setAudio]);

  const { audioUrl, audioTitle, audioId, albumId, autoPlay } = fields;
  useEffect(() => {
    if (!audioUrl || !audioTitle || !isSet(audioId)) return;
    let stale = false;
    resolveSource({
      locale: latest.current.lng,
      category: trackCategory(audioTitle, albumId),
      title: audioTitle,
      audioUrl,
      online: navigator.onLine,
    })
      .then((source) => {
        if (stale) {
          if (source.kind === "kept") releaseSource(source.url);
          return;
        }
        if (source.kind === "offline") {
          showPlayerNotice(latest.current.t("alert.cannot_download"));
          audioRef.current?.pause();
          closePlayer();
          return;
        }
        setPlayedAudioUrl(source.url);
      })
      .catch((error: unknown) => {
        if (!stale) console.error(error);
      });
    return () => {
      stale = true;
    };
  }, [audioUrl, audioTitle, audioId, albumId, autoPlay, closePlayer]);

  // WebKit's own autoplay waits for "enough data", which an in-memory copy never reports (it
  // stays at "future data"), so a track asked to start by itself is started once it can play.
  const autoStart = useRef(false);
  useLayoutEffect(() => {
    autoStart.current = autoPlay && playedAudioUrl !== "";
  }, [autoPlay, playedAudioUrl]);
  const onCanPlay = useCallback(() => {
    const element = audioRef.current;
    if (!autoStart.current || !element) return;
    autoStart.current = false;
    if (element.paused) element.play().catch(reportPlayFailure);
  }, []);

  // An in-memory copy lives as long as the element may still read it.
  useEffect(() => () => releaseSource(playedAudioUrl), [playedAudioUrl]);

  // Closed: the element lets go of what it had loaded.
  useEffect(() => {
    const element = audioRef.current;
    if (playedAudioUrl || !element || !element.currentSrc) return;
    element.pause();
    element.load();
  }, [playedAudioUrl]);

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
      {children}
      <audio
        ref={audioRef}
        src={playedAudioUrl || undefined}
        autoPlay={autoPlay}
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
