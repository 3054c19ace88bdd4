// The player's state holder: where a track plays from, and what its element events do.
// jsdom has no media playback, so play(), pause() and load() of HTMLMediaElement are stubbed below.
// Over 300 lines: one provider's cases on one shared set-up of stubbed media.
import { act, cleanup, render, waitFor } from "@testing-library/react";
import { mkdirSync, writeFileSync } from "node:fs";
import { useEffect } from "react";
import path from "node:path";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi, type Mock } from "vitest";
import { languageDatabase } from "../bridge/testing/fixture-databases";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import { LanguageProvider } from "../i18n/language-context";
import { sourceLookup } from "./player-lookups";
import { setPlayerNotice } from "./player-notices";
import { AudioPlayerProvider } from "./audio-player-provider";
import { useAudioPlayer, type AudioPlayerState } from "./player-context";
import { loadPlayerParts } from "./testing/player-probe";

const transport = installNodeTransport();
const MEDIA_BASE = "http://127.0.0.1:4555/t0k3n/";

let player: AudioPlayerState;
const played: string[] = [];
function Probe() {
  const state = useAudioPlayer();
  useEffect(() => {
    player = state;
    if (state.playedAudioUrl && played.at(-1) !== state.playedAudioUrl) {
      played.push(state.playedAudioUrl);
    }
  });
  return null;
}

const notices: string[] = [];
let restoreNotice: () => void;
let playSpy: Mock<() => Promise<void>>;
let pauseSpy: Mock<() => void>;

// As once the application has settled: the first track finds them loaded.
beforeAll(loadPlayerParts);
beforeEach(() => {
  window.__TOLMAR_SETTINGS__ = { mediaBase: MEDIA_BASE };
  localStorage.clear();
  played.length = 0;
  notices.length = 0;
  restoreNotice = setPlayerNotice((text) => notices.push(text));
  playSpy = vi.fn(() => Promise.resolve());
  pauseSpy = vi.fn(() => {});
  vi.spyOn(HTMLMediaElement.prototype, "play").mockImplementation(playSpy);
  vi.spyOn(HTMLMediaElement.prototype, "pause").mockImplementation(pauseSpy);
  vi.spyOn(HTMLMediaElement.prototype, "load").mockImplementation(() => {});
  vi.spyOn(console, "log").mockImplementation(() => {});
});

afterEach(() => {
  cleanup();
  restoreNotice();
  delete window.__TOLMAR_SETTINGS__;
  vi.restoreAllMocks();
});

function mount() {
  const view = render(
    <LanguageProvider>
      <AudioPlayerProvider>
        <Probe />
      </AudioPlayerProvider>
    </LanguageProvider>,
  );
  const audio = () => view.container.querySelector("audio") as HTMLAudioElement;
  return { ...view, audio };
}

function keep(relative: string) {
  const file = path.join(transport().directory("Download"), relative);
  mkdirSync(path.dirname(file), { recursive: true });
  writeFileSync(file, "mp3");
}

const sermon = { url: "https://cdn/12.mp3", title: "12 : La Foi", modelId: 7, autoplay: true };

describe("source resolution", () => {
  it("plays the kept copy through the media server", async () => {
    keep("Aurenttolmar/Sermons/en/en/12_La_Foi.mp3");
    const { audio } = mount();
    act(() => player.setAudio(sermon));
    await waitFor(() =>
      expect(player.playedAudioUrl).toBe(`${MEDIA_BASE}Aurenttolmar/Sermons/en/en/12_La_Foi.mp3`),
    );
    expect(audio().getAttribute("src")).toBe(player.playedAudioUrl);
    expect(audio().autoplay).toBe(true);
    expect(player.category).toBe("Sermons");
  });

  it("looks for the kept copy in the press's own task, before any render", async () => {
    // Loaded by the first track played or the first row checked; this press comes after.
    await sourceLookup.load();
    mount();
    act(() => {
      player.setAudio(sermon);
      expect(transport().callsOf("plugin:fs|exists")).toHaveLength(1);
    });
  });

  it("looks for hymns and verse-link files in their own folders", async () => {
    keep("Aurenttolmar/Hymns/Gloire_a_Dieu.mp3");
    keep("Aurenttolmar/Others/en/en/Annexe_1.mp3");
    mount();
    act(() =>
      player.setAudio({ url: "https://h/1.mp3", title: "Gloire à Dieu", modelId: 1, albumId: 2 }),
    );
    await waitFor(() => expect(player.playedAudioUrl).toMatch(/Hymns\/Gloire_a_Dieu\.mp3$/));
    expect(player.category).toBe("Hymns");
    act(() => player.setAudio({ url: "https://o/a.mp3", title: "Annexe_1", modelId: 7 }));
    await waitFor(() => expect(player.playedAudioUrl).toMatch(/Others\/en\/en\/Annexe_1\.mp3$/));
  });

  it("streams the remote address when nothing is kept and the web view is online", async () => {
    mount();
    act(() => player.setAudio(sermon));
    await waitFor(() => expect(player.playedAudioUrl).toBe(sermon.url));
  });

  it("without a copy and offline, tells the user and closes the player", async () => {
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    mount();
    act(() => player.setAudio(sermon));
    await waitFor(() => expect(player.audioUrl).toBe(""));
    expect(notices).toEqual(["You are offline. Please connect to the internet to download."]);
    expect(player.playedAudioUrl).toBe("");
    expect(pauseSpy).toHaveBeenCalled();
  });

  it("without a media server, plays the kept copy from memory, also offline", async () => {
    window.__TOLMAR_SETTINGS__ = {}; // the host could not start its media server
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    const bytes = Uint8Array.from([0x49, 0x44, 0x33, 4, 0, 0xff, 0xfb]);
    const file = path.join(transport().directory("Download"), "Aurenttolmar/Sermons/en/en");
    mkdirSync(file, { recursive: true });
    writeFileSync(path.join(file, "12_La_Foi.mp3"), bytes);
    const made: Blob[] = [];
    const create = vi.spyOn(URL, "createObjectURL").mockImplementation((blob) => {
      made.push(blob as Blob);
      return `blob:app://localhost/${made.length}`;
    });
    const revoke = vi.spyOn(URL, "revokeObjectURL").mockImplementation(() => {});
    const { audio } = mount();

    act(() => player.setAudio(sermon));
    await waitFor(() => expect(player.playedAudioUrl).toBe("blob:app://localhost/1"));
    expect(notices).toEqual([]);
    expect(audio().getAttribute("src")).toBe("blob:app://localhost/1");
    expect(create).toHaveBeenCalledTimes(1);
    expect(made[0]?.type).toBe("audio/mpeg");
    expect(new Uint8Array(await (made[0] as Blob).arrayBuffer())).toEqual(bytes);

    // WebKit never reports "enough data" for such a copy, so its autoplay would not start it.
    act(() => void audio().dispatchEvent(new Event("canplay")));
    expect(playSpy).toHaveBeenCalledTimes(1);

    // The copy in memory is let go once the player has moved on from it.
    expect(revoke).not.toHaveBeenCalled();
    act(() => player.setAudio({ url: "", title: "", modelId: 0 }));
    await waitFor(() => expect(revoke).toHaveBeenCalledWith("blob:app://localhost/1"));
  });

  it("without a media server, lets go of a copy read for a track that is no longer wanted", async () => {
    window.__TOLMAR_SETTINGS__ = {};
    keep("Aurenttolmar/Sermons/en/en/1_Lent.mp3");
    keep("Aurenttolmar/Sermons/en/en/2_Rapide.mp3");
    const t = transport();
    const call = t.call.bind(t);
    vi.spyOn(t, "call").mockImplementation(async (cmd, args) => {
      if (JSON.stringify(args).includes("1_Lent")) await new Promise((r) => setTimeout(r, 80));
      return call(cmd, args);
    });
    let made = 0;
    vi.spyOn(URL, "createObjectURL").mockImplementation(() => `blob:app://localhost/${++made}`);
    const revoke = vi.spyOn(URL, "revokeObjectURL").mockImplementation(() => {});
    mount();
    act(() => player.setAudio({ url: "https://s/1.mp3", title: "1 : Lent", modelId: 1 }));
    act(() => player.setAudio({ url: "https://s/2.mp3", title: "2 : Rapide", modelId: 2 }));
    await waitFor(() => expect(made).toBe(2));
    expect(player.playedAudioUrl).toBe("blob:app://localhost/1");
    expect(revoke.mock.calls).toEqual([["blob:app://localhost/2"]]);
  });

  it("applies only the newest track's source when tracks change quickly", async () => {
    keep("Aurenttolmar/Sermons/en/en/1_Lent.mp3");
    const t = transport();
    const call = t.call.bind(t);
    // The first track's lookup answers late, after the second one has resolved.
    vi.spyOn(t, "call").mockImplementation(async (cmd, args) => {
      if (JSON.stringify(args).includes("1_Lent")) await new Promise((r) => setTimeout(r, 80));
      return call(cmd, args);
    });
    mount();
    act(() => player.setAudio({ url: "https://s/1.mp3", title: "1 : Lent", modelId: 1 }));
    act(() => player.setAudio({ url: "https://s/2.mp3", title: "2 : Rapide", modelId: 2 }));
    await waitFor(() => expect(player.playedAudioUrl).toBe("https://s/2.mp3"));
    await new Promise((r) => setTimeout(r, 150));
    expect(played).toEqual(["https://s/2.mp3"]);
    expect(player.audioTitle).toBe("2 : Rapide");
  });

  it("shows the new title over the old source while resolving, and forgets it on close", async () => {
    mount();
    act(() => player.setAudio(sermon));
    await waitFor(() => expect(player.playedAudioUrl).toBe(sermon.url));
    act(() => player.setAudio({ url: "https://s/9.mp3", title: "9 : Neuf", modelId: 9 }));
    expect(player.audioTitle).toBe("9 : Neuf");
    expect(player.playedAudioUrl).toBe(sermon.url);
    await waitFor(() => expect(player.playedAudioUrl).toBe("https://s/9.mp3"));

    act(() => player.setAudio({ url: "", title: "", modelId: 0 }));
    expect(player.audioUrl).toBe("");
    expect(player.playedAudioUrl).toBe("");
    expect(player.track).toBeUndefined();
  });
});

describe("element and operations", () => {
  it("follows play and pause of the element, and toggles it", async () => {
    const { audio } = mount();
    act(() => player.setAudio(sermon));
    await waitFor(() => expect(player.playedAudioUrl).toBe(sermon.url));
    act(() => void audio().dispatchEvent(new Event("playing")));
    expect(player.play).toBe(true);
    act(() => void audio().dispatchEvent(new Event("pause")));
    expect(player.play).toBe(false);

    // jsdom's element is always paused: toggling plays it.
    act(() => player.togglePlayPause());
    expect(playSpy).toHaveBeenCalledTimes(1);
    vi.spyOn(audio(), "paused", "get").mockReturnValue(false);
    act(() => player.togglePlayPause());
    expect(pauseSpy).toHaveBeenCalledTimes(1);
  });

  it.each([
    [2, "This recording cannot be played. The connection to the service failed or was lost."],
    [
      4,
      "This recording cannot be played. The service answered with something that cannot be used.",
    ],
  ])("a source that cannot load (media error %i) stops and says why", async (code, text) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { audio } = mount();
    act(() => player.setAudio(sermon));
    await waitFor(() => expect(player.playedAudioUrl).toBe(sermon.url));
    act(() => void audio().dispatchEvent(new Event("playing")));
    Object.defineProperty(audio(), "error", { configurable: true, value: { code, message: "" } });
    act(() => void audio().dispatchEvent(new Event("error")));
    expect(player.play).toBe(false);
    // Said by the player itself, not in a message.
    expect(player.failure).toBe(text);
    expect(notices).toEqual([]);
    // Played again, the failed source is loaded afresh: its load clears the old failure, and a
    // second failure is told again.
    const loads = vi.mocked(HTMLMediaElement.prototype.load).mock.calls.length;
    act(() => player.togglePlayPause());
    expect(vi.mocked(HTMLMediaElement.prototype.load).mock.calls.length).toBe(loads + 1);
    act(() => void audio().dispatchEvent(new Event("loadstart")));
    expect(player.failure).toBe("");
    act(() => void audio().dispatchEvent(new Event("error")));
    expect(player.failure).toBe(text);
    // A closed player's reset is no failure.
    act(() => player.closePlayer());
    act(() => void audio().dispatchEvent(new Event("loadstart")));
    act(() => void audio().dispatchEvent(new Event("error")));
    expect(player.failure).toBe("");
  });

  it("starts a track asked to play by itself once it can play, and only once", async () => {
    const { audio } = mount();
    act(() => player.setAudio({ ...sermon, autoplay: false }));
    await waitFor(() => expect(player.playedAudioUrl).toBe(sermon.url));
    act(() => void audio().dispatchEvent(new Event("canplay")));
    expect(playSpy).not.toHaveBeenCalled();

    act(() => player.setAudio({ ...sermon, url: "https://cdn/13.mp3", modelId: 8 }));
    await waitFor(() => expect(player.playedAudioUrl).toBe("https://cdn/13.mp3"));
    act(() => void audio().dispatchEvent(new Event("canplay")));
    expect(playSpy).toHaveBeenCalledTimes(1);
    // Later canplay events (after a seek, after the user paused) leave it as it is.
    act(() => void audio().dispatchEvent(new Event("pause")));
    act(() => void audio().dispatchEvent(new Event("canplay")));
    expect(playSpy).toHaveBeenCalledTimes(1);
  });

  it("with repeat one, replays the same track at its end without changing the state", async () => {
    const { audio } = mount();
    act(() => player.setAudio(sermon));
    await waitFor(() => expect(player.playedAudioUrl).toBe(sermon.url));
    act(() => player.setRepeatMode("one"));
    audio().currentTime = 0;
    const before = { ...player.track };
    act(() => void audio().dispatchEvent(new Event("ended")));
    expect(playSpy).toHaveBeenCalledTimes(1);
    expect(player.track).toEqual(before);
    expect(transport().callsOf("plugin:sql|select")).toEqual([]);
  });

  it("at the end of a track moves to the next sermon", async () => {
    languageDatabase(
      transport(),
      "en",
      `INSERT INTO sermons (id, number, chapter, title, audio) VALUES
         (7, 12, '12', 'La Foi', 'https://cdn/12.mp3'), (8, 13, '13', 'La Grâce', 'https://cdn/13.mp3');`,
    );
    const { audio } = mount();
    act(() => player.setAudio(sermon));
    await waitFor(() => expect(player.playedAudioUrl).toBe(sermon.url));
    act(() => void audio().dispatchEvent(new Event("ended")));
    await waitFor(() => expect(player.audioTitle).toBe("13 : La Grâce"));
    expect(player).toMatchObject({ audioId: 8, autoPlay: true, fileOriginalName: "" });
    await waitFor(() => expect(player.playedAudioUrl).toBe("https://cdn/13.mp3"));
  });

  it("keeps the repeat mode and the history marker as setAudio is told", async () => {
    mount();
    act(() => player.setRepeatMode("all"));
    act(() => player.setAudio({ ...sermon, historyMarker: "12 : La Foi" }));
    expect(player.fileOriginalName).toBe("12 : La Foi");
    act(() => player.setAudio(sermon));
    expect(player.fileOriginalName).toBe("");
    expect(player.repeatMode).toBe("all");
  });
});
