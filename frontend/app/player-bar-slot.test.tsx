// The player as the application wires it: the bar's module comes with the first track, and the
// player's notices reach the alert dialog.
import { act, cleanup, render, screen } from "@testing-library/react";
import { useEffect } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installNodeTransport } from "../shared/lib/bridge/testing/test-bridge";
import { LanguageProvider } from "../shared/lib/i18n/language-context";
import { AudioPlayerProvider } from "../shared/lib/player/audio-player-provider";
import { useAudioPlayer, type AudioPlayerState } from "../shared/lib/player/player-context";
import { AlertHost } from "../shared/ui/dialogs/alert-host";
import { PlayerBarSlot } from "./player-bar-slot";
import { alertPlayerNotices } from "./player-notices";

installNodeTransport();

let player: AudioPlayerState;
function Probe() {
  const state = useAudioPlayer();
  useEffect(() => {
    player = state;
  });
  return null;
}

let restoreNotices: () => void;
beforeEach(() => {
  localStorage.clear();
  vi.spyOn(HTMLMediaElement.prototype, "play").mockImplementation(() => Promise.resolve());
  vi.spyOn(HTMLMediaElement.prototype, "pause").mockImplementation(() => {});
  vi.spyOn(HTMLMediaElement.prototype, "load").mockImplementation(() => {});
  vi.spyOn(console, "log").mockImplementation(() => {});
  restoreNotices = alertPlayerNotices();
});
afterEach(() => {
  restoreNotices();
  cleanup();
  vi.restoreAllMocks();
});

function mount() {
  return render(
    <LanguageProvider>
      <AudioPlayerProvider bar={<PlayerBarSlot />}>
        <Probe />
        <AlertHost />
      </AudioPlayerProvider>
    </LanguageProvider>,
  );
}

describe("the application's player", () => {
  it("shows no bar until a track is current, then the bar", async () => {
    mount();
    expect(screen.queryByRole("region")).toBeNull();
    act(() => player.setAudio({ url: "https://cdn/12.mp3", title: "12 : La Foi", modelId: 7 }));
    expect((await screen.findByRole("region")).textContent).toContain("12 : La Foi");
  });

  it("shows the offline notice in the alert dialog", async () => {
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    mount();
    act(() => player.setAudio({ url: "https://cdn/1.mp3", title: "1 : Un", modelId: 1 }));
    const notice = await screen.findByRole("dialog");
    expect(notice.textContent).toContain(
      "You are offline. Please connect to the internet to download.",
    );
    expect(player.audioUrl).toBe("");
  });
});
