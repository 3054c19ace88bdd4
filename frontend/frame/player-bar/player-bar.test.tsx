// The player bar's controls. jsdom has no media playback: play() and pause() of HTMLMediaElement
// are stubbed, and the element's figures (duration, loaded ranges) are set by hand.
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from "vitest";
import { useEffect } from "react";
import { AudioPlayerProvider } from "../../shared/lib/player/audio-player-provider";
import { useAudioPlayer, type AudioPlayerState } from "../../shared/lib/player/player-context";
import { languageDatabase } from "../../shared/lib/bridge/testing/fixture-databases";
import { installNodeTransport } from "../../shared/lib/bridge/testing/test-bridge";
import { LanguageProvider } from "../../shared/lib/i18n/language-context";
import { AlertHost } from "../../shared/ui/dialogs/alert-host";
import { PlayerBar } from "./player-bar";

const transport = installNodeTransport();

let player: AudioPlayerState;
function Probe() {
  const state = useAudioPlayer();
  useEffect(() => {
    player = state;
  });
  return null;
}

let playSpy: Mock<() => Promise<void>>;
let pauseSpy: Mock<() => void>;
beforeEach(() => {
  localStorage.clear();
  playSpy = vi.fn(() => Promise.resolve());
  pauseSpy = vi.fn(() => {});
  vi.spyOn(HTMLMediaElement.prototype, "play").mockImplementation(playSpy);
  vi.spyOn(HTMLMediaElement.prototype, "pause").mockImplementation(pauseSpy);
  vi.spyOn(HTMLMediaElement.prototype, "load").mockImplementation(() => {});
  vi.spyOn(console, "log").mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const LONG_TITLE = "12 : " + "Le message de la foi qui vient par l'écoute ".repeat(3);

async function mountWithTrack(title = "12 : La Foi") {
  const view = render(
    <LanguageProvider>
      <AudioPlayerProvider bar={<PlayerBar />}>
        <Probe />
        <AlertHost />
      </AudioPlayerProvider>
    </LanguageProvider>,
  );
  expect(view.container.querySelector("section")).toBeNull(); // no track, no bar
  act(() => player.setAudio({ url: "https://cdn/12.mp3", title, modelId: 7, autoplay: true }));
  const bar = await screen.findByRole("region");
  const audio = view.container.querySelector("audio") as HTMLAudioElement;
  return { ...view, bar, audio };
}

describe("player bar", () => {
  it("shows once the source is known, with the cut title and every control named", async () => {
    const { bar } = await mountWithTrack(LONG_TITLE);
    expect(within(bar).getByText(`${Array.from(LONG_TITLE).slice(0, 50).join("")}...`));
    for (const name of ["Stop", "Repeat: off", "Previous", "Play", "Next", "Mute"]) {
      expect(within(bar).getByRole("button", { name })).toBeTruthy();
    }
    expect(within(bar).getByRole("slider", { name: "Volume" })).toBeTruthy();
    expect(within(bar).getByRole("slider", { name: "Position" })).toBeTruthy();
    expect(bar.className).toContain("w-[82.3%]");
    expect(bar.style.backgroundColor).toBe("rgb(160, 168, 59)");
  });

  it("stays hidden while the first source is being resolved", async () => {
    render(
      <LanguageProvider>
        <AudioPlayerProvider bar={<PlayerBar />}>
          <Probe />
        </AudioPlayerProvider>
      </LanguageProvider>,
    );
    act(() => player.setAudio({ url: "https://cdn/1.mp3", title: "1 : Un", modelId: 1 }));
    expect(screen.queryByRole("region")).toBeNull();
    expect(document.querySelector("section[hidden]")).not.toBeNull();
    await screen.findByRole("region");
  });

  it("cycles repeat none → one → all → none, shown pressed while a mode is on", async () => {
    const { bar } = await mountWithTrack();
    for (const [from, to, pressed] of [
      ["Repeat: off", "one", "true"],
      ["Repeat: this track", "all", "true"],
      ["Repeat: all", "none", "false"],
    ]) {
      fireEvent.click(within(bar).getByRole("button", { name: from }));
      expect(player.repeatMode).toBe(to);
      const button = await within(bar).findByRole("button", { name: /^Repeat/ });
      expect(button.getAttribute("aria-pressed"), `after ${from}`).toBe(pressed);
    }
  });

  it("plays and pauses with its button and with space on the bar, not on other buttons", async () => {
    const { bar, audio } = await mountWithTrack();
    fireEvent.click(within(bar).getByRole("button", { name: "Play" }));
    expect(playSpy).toHaveBeenCalledTimes(1);
    act(() => void audio.dispatchEvent(new Event("playing")));
    const pause = within(bar).getByRole("button", { name: "Pause" });
    vi.spyOn(audio, "paused", "get").mockReturnValue(false);
    fireEvent.keyDown(bar, { key: " " });
    expect(pauseSpy).toHaveBeenCalledTimes(1);
    fireEvent.keyDown(within(bar).getByRole("slider", { name: "Volume" }), { key: " " });
    expect(pauseSpy).toHaveBeenCalledTimes(2);
    fireEvent.keyDown(pause, { key: " " }); // the button's own activation handles it
    expect(pauseSpy).toHaveBeenCalledTimes(2);
  });

  it("seeks, sets the volume and shows how much is loaded", async () => {
    const { bar, audio } = await mountWithTrack();
    Object.defineProperty(audio, "duration", { configurable: true, value: 200 });
    Object.defineProperty(audio, "buffered", {
      configurable: true,
      value: { length: 1, start: () => 0, end: () => 150 },
    });
    act(() => {
      audio.dispatchEvent(new Event("durationchange"));
      audio.dispatchEvent(new Event("progress"));
    });
    const seek = within(bar).getByRole("slider", { name: "Position" });
    expect(seek.getAttribute("data-loaded")).toBe("75");
    expect(within(bar).getByText("3:20")).toBeTruthy();

    fireEvent.change(seek, { target: { value: "61" } });
    expect(audio.currentTime).toBe(61);
    fireEvent.change(within(bar).getByRole("slider", { name: "Volume" }), {
      target: { value: "0.25" },
    });
    expect(audio.volume).toBe(0.25);
    fireEvent.click(within(bar).getByRole("button", { name: "Mute" }));
    expect(audio.muted).toBe(true);
    expect(within(bar).getByRole("button", { name: "Unmute" })).toBeTruthy();
  });

  it("moves ten seconds with Ctrl+Right and Ctrl+Left, thirty with Ctrl+Up and Ctrl+Down, within the track, but not from a field", async () => {
    const { audio } = await mountWithTrack();
    Object.defineProperty(audio, "duration", { configurable: true, value: 200 });
    const key = (target: Element, key: string) => fireEvent.keyDown(target, { key, ctrlKey: true });
    audio.currentTime = 100;
    for (const [pressed, from, to] of [
      ["ArrowRight", 100, 110],
      ["ArrowLeft", 110, 100],
      ["ArrowRight", 195, 200], // no further than the end
      ["ArrowLeft", 5, 0], // nor back past the start
      ["ArrowUp", 100, 130],
      ["ArrowDown", 130, 100],
      ["ArrowUp", 185, 200],
      ["ArrowDown", 25, 0],
    ] as const) {
      audio.currentTime = from;
      key(document.body, pressed);
      expect(audio.currentTime, `${pressed} from ${from}`).toBe(to);
    }
    // In a text field the keys move the caret by words.
    const field = document.createElement("input");
    document.body.append(field);
    audio.currentTime = 50;
    key(field, "ArrowRight");
    expect(audio.currentTime).toBe(50);
    field.remove();
  });

  it("picks up a duration that WebKit corrects later without a durationchange", async () => {
    // Measured on a 20-minute file from the media server: 0 at loadedmetadata, the real length
    // first visible at a later timeupdate.
    const { bar, audio } = await mountWithTrack();
    let duration = 0;
    Object.defineProperty(audio, "duration", { configurable: true, get: () => duration });
    act(() => void audio.dispatchEvent(new Event("loadedmetadata")));
    const seek = within(bar).getByRole("slider", { name: "Position" });
    expect(seek).toHaveProperty("disabled", true);

    duration = 1200;
    act(() => void audio.dispatchEvent(new Event("timeupdate")));
    expect(within(bar).getByText("20:00")).toBeTruthy();
    expect(seek).toHaveProperty("disabled", false);
    fireEvent.change(seek, { target: { value: "600" } });
    expect(audio.currentTime).toBe(600);
  });

  it("asks before stopping: Cancel keeps playing, Confirm pauses and closes", async () => {
    const { bar } = await mountWithTrack();
    fireEvent.click(within(bar).getByRole("button", { name: "Stop" }));
    const question = await screen.findByRole("dialog");
    expect(question.textContent).toContain(
      "Do you really want to stop the audio and close the player?",
    );
    fireEvent.click(within(question).getByRole("button", { name: "Cancel" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(pauseSpy).not.toHaveBeenCalled();
    expect(player.audioUrl).toBe("https://cdn/12.mp3");

    fireEvent.click(within(bar).getByRole("button", { name: "Stop" }));
    fireEvent.click(
      within(await screen.findByRole("dialog")).getByRole("button", { name: "Confirm" }),
    );
    await waitFor(() => expect(screen.queryByRole("region")).toBeNull());
    expect(pauseSpy).toHaveBeenCalled();
    expect(player.audioUrl).toBe("");
  });

  it("moves through the sermons with previous and next", async () => {
    languageDatabase(
      transport(),
      "en",
      `INSERT INTO sermons (id, number, chapter, title, audio) VALUES
         (6, 11, '11', 'Avant', 'https://cdn/11.mp3'), (7, 12, '12', 'La Foi', 'https://cdn/12.mp3'),
         (8, 13, '13', 'Après', 'https://cdn/13.mp3');`,
    );
    const { bar } = await mountWithTrack();
    fireEvent.click(within(bar).getByRole("button", { name: "Next" }));
    await waitFor(() => expect(player.audioTitle).toBe("13 : Après"));
    fireEvent.click(within(bar).getByRole("button", { name: "Previous" }));
    await waitFor(() => expect(player.audioTitle).toBe("12 : La Foi"));
    fireEvent.click(within(bar).getByRole("button", { name: "Previous" }));
    await waitFor(() => expect(player.audioTitle).toBe("11 : Avant"));
  });
});
