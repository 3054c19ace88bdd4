// For tests of the player through its provider: the state its last render gave, and the media
// element's playback stubbed (jsdom plays nothing; its element stays paused).
import { useEffect } from "react";
import { vi, type Mock } from "vitest";
import { useAudioPlayer, type AudioPlayerState } from "../player-context";
import { mediaSessionPart, sleepFadePart } from "../player-extras";
import { memoryLookup } from "../player-lookups";

export interface PlayerProbe {
  /** Render inside the provider. */
  Probe: () => null;
  /** The state of the probe's last render. */
  current: () => AudioPlayerState;
}

export function playerProbe(): PlayerProbe {
  let player: AudioPlayerState | undefined;
  function Probe() {
    const state = useAudioPlayer();
    useEffect(() => {
      player = state;
    });
    return null;
  }
  return {
    Probe,
    current: () => {
      if (!player) throw new Error("the probe has not rendered");
      return player;
    },
  };
}

/** Stubs play(), pause() and load() of every media element; call in beforeEach. */
export function stubMediaPlayback(): { play: Mock<() => Promise<void>>; pause: Mock<() => void> } {
  const play = vi.fn(() => Promise.resolve());
  const pause = vi.fn(() => {});
  vi.spyOn(HTMLMediaElement.prototype, "play").mockImplementation(play);
  vi.spyOn(HTMLMediaElement.prototype, "pause").mockImplementation(pause);
  vi.spyOn(HTMLMediaElement.prototype, "load").mockImplementation(() => {});
  return { play, pause };
}

/**
 * Loads the parts of the player that come after the first screen (the listening memory, the
 * desktop's media controls, the sleep timer's fade), as they are once the application has
 * settled; call in beforeAll.
 */
export async function loadPlayerParts(): Promise<void> {
  await Promise.all([memoryLookup.load(), mediaSessionPart.load(), sleepFadePart.load()]);
}
