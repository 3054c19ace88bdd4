// The player bar: floats over the bottom right of every screen while a track is current.
import { Pause, Play, SkipBack, SkipForward } from "lucide-react";
import { useCallback, useEffect, type KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";
import { spaceTogglesPlayer } from "../../shared/lib/keyboard/keyboard";
import { useAudioPlayer } from "../../shared/lib/player/player-context";
import { useLanguage } from "../../shared/lib/i18n/language-context";
import { useHeightVariable } from "../../shared/lib/hooks/use-height-variable";
import { showAlert } from "../../shared/ui/dialogs/alert-store";
import { usePlaybackSpeed } from "../../shared/lib/player/use-playback-speed";
import { ProgressRow } from "./progress-row";
import { BAR_OLIVE, iconButtonClass } from "./player-style";
import { SkipButtons } from "./skip-buttons";
import { SleepMenu } from "./sleep-menu";
import { SpeedMenu } from "./speed-menu";
import { TitleBlock } from "./title-block";
import { useMediaFigures } from "./use-media-value";
import { usePlayerKeys } from "./use-player-keys";
import { PLAYER_ID } from "../layout/skip-links";
import { VolumeControl } from "./volume-control";

export function PlayerBar() {
  const { t } = useTranslation();
  const { lng } = useLanguage();
  const player = useAudioPlayer();
  const { audioRef } = player;
  const figures = useMediaFigures(audioRef);
  const heightRef = useHeightVariable("--player-bar-height");
  const { speed, choose: chooseSpeed } = usePlaybackSpeed(audioRef);

  // Space anywhere plays or pauses the shown track, unless focus is where the key types or presses.
  const shown = Boolean(player.audioUrl && player.playedAudioUrl);
  const { togglePlayPause } = player;
  useEffect(() => {
    if (!shown) return;
    const onKeyDown = (event: globalThis.KeyboardEvent) => {
      if (!spaceTogglesPlayer(event)) return;
      event.preventDefault();
      togglePlayPause();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [shown, togglePlayPause]);
  const { playNext, playPrevious } = player;
  usePlayerKeys(shown, {
    audioRef,
    next: useCallback(() => void playNext(lng), [playNext, lng]),
    previous: useCallback(() => void playPrevious(lng), [playPrevious, lng]),
  });

  if (!player.audioUrl) return null;

  const stop = () => {
    void showAlert(t("alert.stop_playing"), false, () => {
      audioRef.current?.pause();
      player.closePlayer();
    });
  };

  // Space plays or pauses while focus is in the bar, except on buttons, which it presses.
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== " " || event.target instanceof HTMLButtonElement) return;
    event.preventDefault();
    player.togglePlayPause();
  };

  const element = () => audioRef.current;
  return (
    <section
      ref={heightRef}
      id={PLAYER_ID}
      aria-label={player.audioTitle}
      hidden={!player.playedAudioUrl}
      tabIndex={-1}
      onKeyDown={onKeyDown}
      className="fixed right-0 bottom-0 z-10 flex w-[82.3%] flex-col gap-1 border-2 border-solid px-3 py-2 text-black"
      style={{ backgroundColor: BAR_OLIVE }}
    >
      <div className="flex items-center gap-3">
        <TitleBlock
          title={player.audioTitle}
          repeatMode={player.repeatMode}
          onRepeatMode={player.setRepeatMode}
          onStop={stop}
        />
        <div className="flex items-center gap-1">
          <button
            type="button"
            className={iconButtonClass}
            aria-label={t("button.previous")}
            onClick={() => void player.playPrevious(lng)}
          >
            <SkipBack aria-hidden size={20} />
          </button>
          <SkipButtons audioRef={audioRef} direction="back" />
          <button
            type="button"
            className={`${iconButtonClass} size-10`}
            aria-label={player.play ? t("button.pause") : t("button.play")}
            onClick={player.togglePlayPause}
          >
            {player.play ? <Pause aria-hidden size={24} /> : <Play aria-hidden size={24} />}
          </button>
          <SkipButtons audioRef={audioRef} direction="forward" />
          <button
            type="button"
            className={iconButtonClass}
            aria-label={t("button.next")}
            onClick={() => void player.playNext(lng)}
          >
            <SkipForward aria-hidden size={20} />
          </button>
        </div>
        <div className="flex items-center gap-1">
          <SpeedMenu speed={speed} onSpeed={chooseSpeed} />
          <SleepMenu
            choice={player.sleep.choice}
            setAt={player.sleep.setAt}
            onChoice={player.sleep.set}
          />
        </div>
        <VolumeControl
          volume={figures.volume}
          muted={figures.muted}
          onVolume={(volume) => {
            const audio = element();
            if (!audio) return;
            audio.volume = volume;
            audio.muted = volume === 0;
          }}
          onMuted={(muted) => {
            const audio = element();
            if (audio) audio.muted = muted;
          }}
        />
      </div>
      {player.failure ? (
        <p role="status" dir="auto" className="text-sm font-semibold">
          {player.failure}
        </p>
      ) : null}
      <ProgressRow
        time={figures.time}
        duration={figures.duration}
        loaded={figures.loaded}
        onSeek={(seconds) => {
          const audio = element();
          if (audio) audio.currentTime = seconds;
        }}
      />
    </section>
  );
}
