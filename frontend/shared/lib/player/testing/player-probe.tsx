// For unit tests of what uses the player: its state as the last render saw it, and the media
// element's playback stubbed, since jsdom plays nothing.
import { useEffect } from "react";
import { vi, type Mock } from "vitest";
import { useAudioPlayer, type AudioPlayerState } from "../player-context";

let seen: AudioPlayerState | undefined;

/** Rendered inside the provider, it keeps the player's state for `currentPlayer`. */
export function PlayerProbe() {
  const state = useAudioPlayer();
  useEffect(() => {
    seen = state;
  });
  return null;
}

export function currentPlayer(): AudioPlayerState {
  if (!seen) throw new Error("no PlayerProbe has rendered");
  return seen;
}

/** play(), pause() and load() of every media element stubbed; restored by vi.restoreAllMocks. */
export function stubPlayback(): { play: Mock<() => Promise<void>>; pause: Mock<() => void> } {
  const play = vi.fn(() => Promise.resolve());
  const pause = vi.fn(() => {});
  vi.spyOn(HTMLMediaElement.prototype, "play").mockImplementation(play);
  vi.spyOn(HTMLMediaElement.prototype, "pause").mockImplementation(pause);
  vi.spyOn(HTMLMediaElement.prototype, "load").mockImplementation(() => {});
  return { play, pause };
}
