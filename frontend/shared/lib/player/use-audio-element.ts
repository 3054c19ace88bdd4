// The application's one audio element: what it is given to play, and what its events tell.
import { startTransition, useCallback, useEffect, useRef, useState, type Dispatch } from "react";
import type { FailureReason } from "../failures/failure-reason";
import type { PlayerAction } from "./player-state";
import { releaseSource } from "./release-source";

function reportPlayFailure(error: unknown): void {
  // A source that cannot play is told by the element's error event (onError); this only logs.
  if (error instanceof DOMException && error.name === "AbortError") return;
  console.error(error);
}

// What the element's error says of its source: the network failed, or what came is no audio.
function mediaFailure(error: MediaError | null): FailureReason {
  // MEDIA_ERR_NETWORK and MEDIA_ERR_ABORTED; the rest (decode, unsupported) is the answer's fault.
  if (error?.code === 2) return "no_connection";
  if (error?.code === 1) return "unknown";
  return "bad_answer";
}

export function useAudioElement(
  dispatch: Dispatch<PlayerAction>,
  onFailure: (reason: FailureReason) => void,
) {
  const audioRef = useRef<HTMLAudioElement>(null);
  // What the element plays: the kept copy's address or the remote one; empty until known. Kept
  // apart from the reducer: in one state with the track, React ties the source's transition to the
  // track's, and a source arriving mid-render restarts that render (measured: the element's first
  // event came 3 to 6 ms later from a press).
  const [playedAudioUrl, setPlayedAudioUrl] = useState("");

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
      } else if (element.getAttribute("src") !== url || element.error) {
        // A source that failed is loaded afresh when asked for again.
        element.src = url;
      }
    }
    // What shows a new track follows as a transition: React yields to the media element's own
    // tasks (its load, its pipeline's messages) instead of holding the thread until it is done.
    // Later updates land after it in order, so a close that follows still closes.
    if (url === "") setPlayedAudioUrl("");
    else startTransition(() => setPlayedAudioUrl(url));
  }, []);

  // An in-memory copy lives as long as the element may still read it.
  useEffect(() => () => releaseSource(playedAudioUrl), [playedAudioUrl]);

  const togglePlayPause = useCallback(() => {
    const element = audioRef.current;
    if (!element) return;
    if (element.paused) {
      // After a failed load, play alone only rejects again: load it afresh, so it is tried anew
      // and a second failure is told too.
      if (element.error) element.load();
      element.play().catch(reportPlayFailure);
    } else element.pause();
  }, []);

  /** Plays the current track again from its start; false when there is no element. */
  const replay = useCallback((): boolean => {
    const element = audioRef.current;
    if (!element) return false;
    element.currentTime = 0;
    element.play().catch(reportPlayFailure);
    return true;
  }, []);

  const pause = useCallback(() => audioRef.current?.pause(), []);

  const onCanPlay = useCallback(() => {
    const element = audioRef.current;
    if (!autoStart.current || !element) return;
    autoStart.current = false;
    if (element.paused) element.play().catch(reportPlayFailure);
  }, []);
  const onPlaying = useCallback(() => {
    autoStart.current = false;
    dispatch({ type: "play", play: true });
  }, [dispatch]);
  const onPause = useCallback(() => dispatch({ type: "play", play: false }), [dispatch]);
  // A track that cannot load ends there, said, rather than leaving the bar waiting at 0:00.
  const onError = useCallback(() => {
    const element = audioRef.current;
    // A closed player's element has no source; its reset is no failure.
    if (!element?.getAttribute("src")) return;
    console.error("The audio element failed:", element.error?.code, element.error?.message);
    autoStart.current = false;
    dispatch({ type: "play", play: false });
    onFailure(mediaFailure(element.error));
  }, [dispatch, onFailure]);

  return {
    audioRef,
    playedAudioUrl,
    showSource,
    togglePlayPause,
    replay,
    pause,
    onCanPlay,
    onPlaying,
    onPause,
    onError,
  };
}
