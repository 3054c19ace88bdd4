// The player as the desktop's media controls meet it, through the real provider: what the host is
// told at each change, and each command of the desktop carried out by the player's own actions.
// jsdom has no media playback: play(), pause() and load() are stubbed, the element stays paused.
import { act, cleanup, render, waitFor } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi, type Mock } from "vitest";
import { languageDatabase } from "../bridge/testing/fixture-databases";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import { LanguageProvider } from "../i18n/language-context";
import { AudioPlayerProvider } from "./audio-player-provider";
import { playerProbe, stubMediaPlayback, loadPlayerParts } from "./testing/player-probe";

const transport = installNodeTransport();

const probe = playerProbe();
let playSpy: Mock<() => Promise<void>>;
let pauseSpy: Mock<() => void>;
// As once the application has settled: the first track finds them loaded.
beforeAll(loadPlayerParts);
beforeEach(() => {
  ({ play: playSpy, pause: pauseSpy } = stubMediaPlayback());
  vi.spyOn(console, "log").mockImplementation(() => {});
  languageDatabase(
    transport(),
    "en",
    `INSERT INTO sermons (id, number, chapter, title, audio) VALUES
       (7, 12, '12', 'La Foi', 'https://cdn/12.mp3'), (8, 13, '13', 'La Grâce', 'https://cdn/13.mp3');`,
  );
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const sermon = { url: "https://cdn/12.mp3", title: "12 : La Foi", modelId: 7 };

async function playing() {
  const view = render(
    <LanguageProvider>
      <AudioPlayerProvider>
        <probe.Probe />
      </AudioPlayerProvider>
    </LanguageProvider>,
  );
  const audio = view.container.querySelector("audio") as HTMLAudioElement;
  // Once the first screen has settled, the host is told there is no track.
  await waitFor(() => expect(reports()).toEqual([{}]));
  act(() => probe.current().setAudio(sermon));
  await waitFor(() => expect(probe.current().playedAudioUrl).toBe(sermon.url));
  act(() => void audio.dispatchEvent(new Event("playing")));
  return audio;
}

const reports = () =>
  transport()
    .callsOf("plugin:mpris|update")
    .map((c) => c.args);
const control = (payload: unknown) => act(() => transport().emit("media-control", payload));

describe("what the host is told", () => {
  it("the track, its state, position, length and speed at each change, and the player closed", async () => {
    const audio = await playing();
    expect(reports()[0]).toEqual({});
    expect(reports().at(-1)).toEqual({
      title: "12 : La Foi",
      artist: "Zevozad Tolmar",
      playing: true,
      position: 0,
      duration: 0,
      canNext: true,
      canPrevious: true,
      rate: 1,
    });
    const told = reports().length;
    // Events that change nothing are not told again.
    act(() => void audio.dispatchEvent(new Event("playing")));
    expect(reports()).toHaveLength(told);

    vi.spyOn(audio, "duration", "get").mockReturnValue(1200);
    audio.currentTime = 61.5;
    act(() => void audio.dispatchEvent(new Event("seeked")));
    audio.playbackRate = 1.5;
    act(() => void audio.dispatchEvent(new Event("ratechange")));
    expect(reports().at(-1)).toMatchObject({ position: 61.5, duration: 1200, rate: 1.5 });

    // Ticks are not told; a length corrected at a tick is.
    audio.currentTime = 62;
    act(() => void audio.dispatchEvent(new Event("timeupdate")));
    expect(reports().at(-1)).toMatchObject({ position: 61.5 });
    vi.spyOn(audio, "duration", "get").mockReturnValue(1260);
    act(() => void audio.dispatchEvent(new Event("timeupdate")));
    expect(reports().at(-1)).toMatchObject({ position: 62, duration: 1260 });

    act(() => void audio.dispatchEvent(new Event("pause")));
    expect(reports().at(-1)).toMatchObject({ playing: false, position: 62 });
    act(() => probe.current().closePlayer());
    expect(reports().at(-1)).toEqual({});
  });
});

describe("the desktop's commands", () => {
  it.each([
    ["play_pause, paused", { action: "play_pause" }, false, { play: 1, pause: 0 }],
    ["play_pause, playing", { action: "play_pause" }, true, { play: 0, pause: 1 }],
    ["play, paused", { action: "play" }, false, { play: 1, pause: 0 }],
    ["play, playing", { action: "play" }, true, { play: 0, pause: 0 }],
    ["pause, playing", { action: "pause" }, true, { play: 0, pause: 1 }],
    ["pause, paused", { action: "pause" }, false, { play: 0, pause: 0 }],
    ["an unknown action", { action: "shuffle" }, true, { play: 0, pause: 0 }],
    ["no payload", null, true, { play: 0, pause: 0 }],
  ])("%s", async (_, payload, elementPlays, calls) => {
    const audio = await playing();
    vi.spyOn(audio, "paused", "get").mockReturnValue(!elementPlays);
    control(payload);
    expect(playSpy).toHaveBeenCalledTimes(calls.play);
    expect(pauseSpy).toHaveBeenCalledTimes(calls.pause);
  });

  it.each([
    ["seek forward", { action: "seek", offset: 30 }, 40],
    ["seek back before the start", { action: "seek", offset: -100 }, 0],
    ["seek without an offset", { action: "seek" }, 10],
    ["set_position", { action: "set_position", position: 90 }, 90],
    ["set_position past the end", { action: "set_position", position: 5000 }, 1200],
    ["set_position without a position", { action: "set_position", position: "9" }, 10],
  ])("%s", async (_, payload, at) => {
    const audio = await playing();
    vi.spyOn(audio, "duration", "get").mockReturnValue(1200);
    audio.currentTime = 10;
    control(payload);
    expect(audio.currentTime).toBe(at);
  });

  it("next and previous move through the sermons; a seek past the end is the next one", async () => {
    const audio = await playing();
    control({ action: "next" });
    await waitFor(() => expect(probe.current().audioTitle).toBe("13 : La Grâce"));
    control({ action: "previous" });
    await waitFor(() => expect(probe.current().audioTitle).toBe("12 : La Foi"));
    vi.spyOn(audio, "duration", "get").mockReturnValue(60);
    audio.currentTime = 50;
    control({ action: "seek", offset: 10 });
    await waitFor(() => expect(probe.current().audioTitle).toBe("13 : La Grâce"));
    await waitFor(() => expect(reports().at(-1)).toMatchObject({ title: "13 : La Grâce" }));
  });

  it("stop pauses and closes the player; with no track nothing is done", async () => {
    await playing();
    control({ action: "stop" });
    expect(pauseSpy).toHaveBeenCalled();
    expect(probe.current().audioUrl).toBe("");
    expect(reports().at(-1)).toEqual({});
    control({ action: "play_pause" });
    expect(playSpy).not.toHaveBeenCalled();
  });
});
