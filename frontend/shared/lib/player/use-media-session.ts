// The desktop's media keys and media panel: the player is reported to the host at each change
// (the host carries the position on between reports), and the desktop's commands drive it
// through its own actions.
import { useCallback, useEffect, useLayoutEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { listen } from "../bridge/events";
import { MEDIA_CONTROL_EVENT, reportPlayer, type PlayerReport } from "../bridge/mpris";
import type { AudioPlayerState } from "./player-context";

// What moves the position other than playing on, and what says how fast it moves.
const ELEMENT_EVENTS = [
  "playing",
  "pause",
  "waiting",
  "seeked",
  "ratechange",
  "durationchange",
  "loadedmetadata",
  "emptied",
] as const;

let toldUnreachable = false;
function unreachable(error: unknown): void {
  // A host without the media controls (or a page outside one) plays on without them.
  if (toldUnreachable) return;
  toldUnreachable = true;
  console.error("The desktop's media controls are not reachable:", error);
}

const finite = (value: number): number => (Number.isFinite(value) ? value : 0);

function reportOf(player: AudioPlayerState, artist: string): PlayerReport {
  if (!player.audioUrl) return {};
  const element = player.audioRef.current;
  return {
    title: player.audioTitle,
    artist,
    playing: player.play,
    position: element ? Math.max(0, finite(element.currentTime)) : 0,
    duration: element ? Math.max(0, finite(element.duration)) : 0,
    // The bar offers both for every track: the neighbour is looked up when asked for.
    canNext: true,
    canPrevious: true,
    rate: element && element.playbackRate > 0 ? element.playbackRate : 1,
  };
}

/** One command of the desktop, carried out with the player's own actions. */
export function runMediaControl(player: AudioPlayerState, payload: unknown): void {
  if (typeof payload !== "object" || payload === null) return;
  const { action, offset, position } = payload as Record<string, unknown>;
  const element = player.audioRef.current;
  if (!element || !player.audioUrl) return;
  const duration = Number.isFinite(element.duration) ? element.duration : Infinity;
  switch (action) {
    case "play_pause":
      return player.togglePlayPause();
    case "play":
      if (element.paused) player.togglePlayPause();
      return;
    case "pause":
      if (!element.paused) player.togglePlayPause();
      return;
    case "stop":
      element.pause();
      return player.closePlayer();
    case "next":
      return void player.playNext();
    case "previous":
      return void player.playPrevious();
    case "seek": {
      if (typeof offset !== "number" || !Number.isFinite(offset)) return;
      const target = element.currentTime + offset;
      // Past the end is the next track, as the desktop expects of a seek.
      if (target >= duration) return void player.playNext();
      element.currentTime = Math.max(0, target);
      return;
    }
    case "set_position":
      if (typeof position !== "number" || !Number.isFinite(position)) return;
      element.currentTime = Math.min(duration, Math.max(0, position));
      return;
  }
}

export function useMediaSession(player: AudioPlayerState): void {
  const { t } = useTranslation();
  const artist = t("home.title");
  const latest = useRef({ player, artist });
  useLayoutEffect(() => {
    latest.current = { player, artist };
  });

  const sent = useRef({ text: "", duration: 0 });
  const report = useCallback(() => {
    const value = reportOf(latest.current.player, latest.current.artist);
    const text = JSON.stringify(value);
    if (text === sent.current.text) return;
    sent.current = { text, duration: value.duration ?? 0 };
    try {
      reportPlayer(value).catch(unreachable);
    } catch (error) {
      unreachable(error);
    }
  }, []);

  const { audioRef, audioUrl, audioTitle, play, playedAudioUrl } = player;
  useEffect(report, [report, audioUrl, audioTitle, play, playedAudioUrl, artist]);
  useEffect(() => {
    const element = audioRef.current;
    if (!element) return;
    // WebKit may correct a long file's length at a later tick without any durationchange.
    const lengthCorrected = () => {
      if (finite(element.duration) !== sent.current.duration) report();
    };
    for (const name of ELEMENT_EVENTS) element.addEventListener(name, report);
    element.addEventListener("timeupdate", lengthCorrected);
    return () => {
      for (const name of ELEMENT_EVENTS) element.removeEventListener(name, report);
      element.removeEventListener("timeupdate", lengthCorrected);
    };
  }, [audioRef, report]);

  useEffect(() => {
    let stop: (() => void) | undefined;
    let gone = false;
    const handle = (event: { payload: unknown }) =>
      runMediaControl(latest.current.player, event.payload);
    try {
      listen(MEDIA_CONTROL_EVENT, handle).then((unlisten) => {
        if (gone) unlisten();
        else stop = unlisten;
      }, unreachable);
    } catch (error) {
      unreachable(error);
    }
    return () => {
      gone = true;
      stop?.();
    };
  }, []);
}
