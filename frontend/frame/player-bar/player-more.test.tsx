// The bar's steps, speed and sleep timer, with the real provider, bar and the bridge double's
// SQLite user store. jsdom plays nothing: play(), pause() and load() are stubbed and the element's
// figures set by hand.
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi, type Mock } from "vitest";
import { languageDatabase } from "../../shared/lib/bridge/testing/fixture-databases";
import { installNodeTransport } from "../../shared/lib/bridge/testing/test-bridge";
import { LanguageProvider } from "../../shared/lib/i18n/language-context";
import { AudioPlayerProvider } from "../../shared/lib/player/audio-player-provider";
import { FADE_MS } from "../../shared/lib/player/sleep-timer";
import {
  playerProbe,
  stubMediaPlayback,
  loadPlayerParts,
} from "../../shared/lib/player/testing/player-probe";
import {
  listeningGet,
  listeningSet,
  settingGet,
  settingSet,
} from "../../shared/lib/user-store/client";
import { sermonTrackKey } from "../../shared/lib/user-store/track-keys";
import { AlertHost } from "../../shared/ui/dialogs/alert-host";
import { PlayerBar } from "./player-bar";

const transport = installNodeTransport();
const { Probe, current: player } = playerProbe();

let playSpy: Mock<() => Promise<void>>;
let pauseSpy: Mock<() => void>;
// As once the application has settled: the first track finds them loaded.
beforeAll(loadPlayerParts);
beforeEach(() => {
  localStorage.clear();
  ({ play: playSpy, pause: pauseSpy } = stubMediaPlayback());
  vi.spyOn(console, "log").mockImplementation(() => {});
  // Sermon 12 (id 7): its track's place is kept under its number.
  languageDatabase(
    transport(),
    "en",
    `INSERT INTO sermons (id, number, chapter, title, audio) VALUES
       (7, 12, '12', 'La Foi', 'https://cdn/12.mp3'), (8, 13, '13', 'Grâce', 'https://cdn/13.mp3');`,
  );
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
  delete window.__TOLMAR_SETTINGS__;
});

async function mountWithTrack() {
  const view = render(
    <LanguageProvider>
      <AudioPlayerProvider bar={<PlayerBar />}>
        <Probe />
        <AlertHost />
      </AudioPlayerProvider>
    </LanguageProvider>,
  );
  act(() => player().setAudio({ url: "https://cdn/12.mp3", title: "12 : La Foi", modelId: 7 }));
  const bar = await screen.findByRole("region");
  const audio = view.container.querySelector("audio") as HTMLAudioElement;
  Object.defineProperty(audio, "duration", { configurable: true, value: 200 });
  return { ...view, bar, audio };
}

/** Opens the bar's menu named `menu` and picks `choice` in it. */
async function choose(user: ReturnType<typeof userEvent.setup>, menu: RegExp, choice: string) {
  await user.click(screen.getByRole("button", { name: menu }));
  await user.click(
    within(await screen.findByRole("menu")).getByRole("menuitemradio", { name: choice }),
  );
}

describe("the listening place", () => {
  it("a sermon played again resumes where it was left, and is kept under the sermon's number", async () => {
    const key = sermonTrackKey("en-en", 12, 7);
    await listeningSet(key, 95, 200);
    const { audio } = await mountWithTrack();
    Object.defineProperty(audio, "readyState", { configurable: true, value: 1 });
    fireEvent(audio, new Event("loadstart"));
    fireEvent(audio, new Event("loadedmetadata"));
    await vi.waitFor(() => expect(audio.currentTime).toBe(95));
    // The stop button writes where it was, before the element lets the file go.
    audio.currentTime = 120;
    fireEvent.click(screen.getByRole("button", { name: "Stop" }));
    fireEvent.click(
      within(await screen.findByRole("dialog")).getByRole("button", { name: "Confirm" }),
    );
    await vi.waitFor(async () => expect((await listeningGet(key))?.position).toBe(120));
  });
});

describe("the player bar's steps", () => {
  it.each([
    ["Back 30 seconds", 100, 70],
    ["Back 10 seconds", 100, 90],
    ["Forward 10 seconds", 100, 110],
    ["Forward 30 seconds", 100, 130],
    ["Back 30 seconds", 20, 0],
    ["Forward 30 seconds", 185, 200],
  ])("%s from %s s lands at %s s", async (name, from, to) => {
    const { bar, audio } = await mountWithTrack();
    audio.currentTime = from;
    fireEvent.click(within(bar).getByRole("button", { name }));
    expect(audio.currentTime).toBe(to);
  });

  it("stand in order around play: previous, −30, −10, play, +10, +30, next", async () => {
    const { bar } = await mountWithTrack();
    const names = within(bar)
      .getAllByRole("button")
      .map((button) => button.getAttribute("aria-label"));
    const from = names.indexOf("Previous");
    expect(names.slice(from, from + 7)).toEqual([
      "Previous",
      "Back 30 seconds",
      "Back 10 seconds",
      "Play",
      "Forward 10 seconds",
      "Forward 30 seconds",
      "Next",
    ]);
  });
});

describe("the playback speed", () => {
  it("offers six speeds, sets the rate with the pitch kept, and is kept for the next run", async () => {
    const user = userEvent.setup();
    const { audio, unmount } = await mountWithTrack();
    await user.click(screen.getByRole("button", { name: "Playback speed: 1×" }));
    const items = within(await screen.findByRole("menu")).getAllByRole("menuitemradio");
    expect(items.map((item) => [item.textContent, item.getAttribute("aria-checked")])).toEqual([
      ["0.75×", "false"],
      ["1×", "true"],
      ["1.25×", "false"],
      ["1.5×", "false"],
      ["1.75×", "false"],
      ["2×", "false"],
    ]);
    await user.click(items[3]!);
    expect([audio.playbackRate, audio.defaultPlaybackRate, audio.preservesPitch]).toEqual([
      1.5,
      1,
      true,
    ]);
    await vi.waitFor(async () => expect(await settingGet("player.speed")).toBe(1.5));

    unmount();
    const again = await mountWithTrack();
    await screen.findByRole("button", { name: "Playback speed: 1.5×" });
    expect(again.audio.playbackRate).toBe(1.5);
    // A source loaded later plays at the same speed.
    again.audio.playbackRate = 1;
    fireEvent(again.audio, new Event("loadedmetadata"));
    expect(again.audio.playbackRate).toBe(1.5);
  });

  it("reads a speed it does not offer as normal speed", async () => {
    await settingSet("player.speed", 3);
    const { audio } = await mountWithTrack();
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(screen.getByRole("button", { name: "Playback speed: 1×" })).toBeTruthy();
    expect(audio.playbackRate).toBe(1);
  });

  it("is named in the language in force", async () => {
    const user = userEvent.setup();
    languageDatabase(
      transport(),
      "fr",
      "INSERT INTO sermons (id, number, chapter, title, audio) VALUES (7, 12, '12', 'La Foi', 'https://cdn/12.mp3');",
    );
    localStorage.setItem(
      "defauttLangue",
      JSON.stringify({ name: "Français", lang: "fr-fr", tr: "fr" }),
    );
    await mountWithTrack();
    await choose(user, /^Vitesse de lecture/, "1,25×");
    expect(await screen.findByRole("button", { name: "Vitesse de lecture : 1,25×" })).toBeTruthy();
    expect(screen.getByRole("button", { name: "Minuterie de sommeil : Désactivée" })).toBeTruthy();
  });
});

describe("the sleep timer", () => {
  it("after its minutes fades the volume out, pauses, and gives the volume back", async () => {
    // A minute of 1 ms: "15 minutes" is over at once and the fade takes its whole time.
    window.__TOLMAR_SETTINGS__ = { sleepMinuteMs: 1 };
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const user = userEvent.setup({ advanceTimers: vi.advanceTimersByTime });
    const { audio } = await mountWithTrack();
    audio.volume = 0.8;
    await choose(user, /^Sleep timer/, "15 minutes");
    expect(
      screen.getByRole("button", { name: /^Sleep timer: 15 minutes, \d+ min left$/ }),
    ).toBeTruthy();
    await act(() => vi.advanceTimersByTimeAsync(FADE_MS / 2));
    expect(audio.volume).toBeGreaterThan(0.2);
    expect(audio.volume).toBeLessThan(0.6);
    expect(pauseSpy).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(FADE_MS / 2 + 200));
    expect(pauseSpy).toHaveBeenCalledTimes(1);
    expect(audio.volume).toBe(0.8);
    expect(screen.getByRole("button", { name: "Sleep timer: Off" })).toBeTruthy();
  });

  it("shows the minutes left on its button, one less as each runs out", async () => {
    // A minute of a second: the pause comes 15 s after the choice.
    window.__TOLMAR_SETTINGS__ = { sleepMinuteMs: 1000 };
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const user = userEvent.setup({ advanceTimers: vi.advanceTimersByTime });
    await mountWithTrack();
    await choose(user, /^Sleep timer/, "15 minutes");
    const named = (name: string) => screen.getByRole("button", { name }).textContent;
    expect(named("Sleep timer: 15 minutes, 15 min left")).toBe("15");
    await act(() => vi.advanceTimersByTimeAsync(1000));
    expect(named("Sleep timer: 15 minutes, 14 min left")).toBe("14");
    await act(() => vi.advanceTimersByTimeAsync(13_000));
    expect(named("Sleep timer: 15 minutes, 1 min left")).toBe("1");
    expect(pauseSpy).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(1200));
    expect(pauseSpy).toHaveBeenCalledTimes(1);
    expect(named("Sleep timer: Off")).toBe("");
  });

  it("turned off during its fade gives the volume back and lets playback go on", async () => {
    window.__TOLMAR_SETTINGS__ = { sleepMinuteMs: 1 };
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const user = userEvent.setup({ advanceTimers: vi.advanceTimersByTime });
    const { audio } = await mountWithTrack();
    audio.volume = 0.6;
    await choose(user, /^Sleep timer/, "30 minutes");
    await act(() => vi.advanceTimersByTimeAsync(FADE_MS / 2));
    expect(audio.volume).toBeLessThan(0.6);
    await choose(user, /^Sleep timer/, "Off");
    expect(audio.volume).toBe(0.6);
    await act(() => vi.advanceTimersByTimeAsync(FADE_MS * 2));
    expect(pauseSpy).not.toHaveBeenCalled();
  });

  it.each([
    ["with the timer at the end of the track, nothing plays again", "End of track", 0],
    ["without it, repeat plays the track again", "Off", 1],
  ])("%s", async (_what, choice, plays) => {
    const user = userEvent.setup();
    const { bar, audio } = await mountWithTrack();
    fireEvent.click(within(bar).getByRole("button", { name: "Repeat: off" }));
    audio.volume = 1;
    await choose(user, /^Sleep timer/, choice);
    playSpy.mockClear();
    // The last seconds fade with the time left.
    audio.currentTime = 200 - FADE_MS / 2000;
    fireEvent(audio, new Event("timeupdate"));
    expect(audio.volume).toBeCloseTo(plays ? 1 : 0.5, 5);
    act(() => {
      audio.currentTime = 200;
      fireEvent(audio, new Event("ended"));
    });
    expect(playSpy).toHaveBeenCalledTimes(plays);
    expect(audio.volume).toBe(1);
    expect(screen.getByRole("button", { name: "Sleep timer: Off" })).toBeTruthy();
  });

  it("is off again once the player was closed", async () => {
    const user = userEvent.setup();
    await mountWithTrack();
    await choose(user, /^Sleep timer/, "1 hour");
    act(() => player().closePlayer());
    act(() => player().setAudio({ url: "https://cdn/13.mp3", title: "13 : Grâce", modelId: 8 }));
    expect(await screen.findByRole("button", { name: "Sleep timer: Off" })).toBeTruthy();
  });
});
