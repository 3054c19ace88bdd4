// The row audio control. jsdom has no media playback: play() and pause() of HTMLMediaElement are
// stubbed.
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { mkdirSync, renameSync, writeFileSync } from "node:fs";
import path from "node:path";
import { useEffect } from "react";
import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from "vitest";
import { AudioPlayerProvider } from "../../lib/player/audio-player-provider";
import { useAudioPlayer, type AudioPlayerState } from "../../lib/player/player-context";
import type { ProgressRecord } from "../../lib/bridge/commands";
import { startLocalServer } from "../../lib/bridge/testing/local-http-server";
import type { NodeTransport } from "../../lib/bridge/testing/node-transport";
import { installNodeTransport } from "../../lib/bridge/testing/test-bridge";
import { initI18n } from "../../lib/i18n/i18n";
import { LanguageProvider } from "../../lib/i18n/language-context";
import { AlertHost } from "../dialogs/alert-host";
import { RowAudioControl, type AudioRow, type RowAudioControlProps } from "./row-audio-control";

const transport = installNodeTransport();

let player: AudioPlayerState;
function Probe() {
  const state = useAudioPlayer();
  useEffect(() => {
    player = state;
  });
  return null;
}

let pauseSpy: Mock<() => void>;
beforeEach(() => {
  localStorage.clear();
  pauseSpy = vi.fn(() => {});
  vi.spyOn(HTMLMediaElement.prototype, "play").mockImplementation(() => Promise.resolve());
  vi.spyOn(HTMLMediaElement.prototype, "pause").mockImplementation(pauseSpy);
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const SERMON: AudioRow = { id: 7, audio: "https://cdn/12.mp3", title: "La Foi", chapter: "12" };
const HYMN: AudioRow = { id: 3, audio: "https://cdn/h3.mp3", title: "Gloire à Dieu", album_id: 2 };

function mount(props: RowAudioControlProps) {
  return render(
    <LanguageProvider>
      <AudioPlayerProvider>
        <Probe />
        <AlertHost />
        <RowAudioControl {...props} />
      </AudioPlayerProvider>
    </LanguageProvider>,
  );
}

/**
 * The host reports the last chunk at 100 %, then flushes and renames the file, then says
 * "Completed" and answers. The test double renames at once; this holds that gap open until the
 * returned function is called.
 */
function holdRename(t: NodeTransport): () => void {
  let release = () => {};
  const gate = new Promise<void>((resolve) => (release = resolve));
  const call = t.call.bind(t);
  const emit = t.emit.bind(t);
  const completed: ProgressRecord[] = [];
  vi.spyOn(t, "emit").mockImplementation((event, payload) => {
    const record = payload as ProgressRecord;
    if (record?.status === "Completed") completed.push(record);
    else emit(event, payload);
  });
  vi.spyOn(t, "call").mockImplementation(async (cmd, args) => {
    if (cmd !== "download_audio") return call(cmd, args);
    const target = String(args.fileFullPath);
    const done = (await call(cmd, { ...args, fileFullPath: `${target}.part` })) as ProgressRecord;
    await gate;
    renameSync(`${target}.part`, target);
    for (const record of completed) emit("download_progress", { ...record, file_path: target });
    return { ...done, file_path: target };
  });
  return release;
}

function keep(relative: string) {
  const file = path.join(transport().directory("Download"), relative);
  mkdirSync(path.dirname(file), { recursive: true });
  writeFileSync(file, "mp3");
}

describe("row audio control", () => {
  it("starts the sermon, then pauses and resumes it instead of restarting", async () => {
    const { container } = mount({ row: SERMON, category: "Sermons" });
    const button = screen.getByRole("button", { name: "Play 12 : La Foi" });
    expect(button.className).toContain("text-ocean");
    expect(button.getAttribute("data-state")).toBe("idle");

    fireEvent.click(button);
    await waitFor(() => expect(player.playedAudioUrl).toBe("https://cdn/12.mp3"));
    expect(player.track).toMatchObject({
      url: "https://cdn/12.mp3",
      title: "12 : La Foi",
      modelId: 7,
      albumId: undefined,
      autoplay: true,
      historyMarker: undefined,
    });
    expect(button.className).toContain("text-orange-500");
    expect(button.getAttribute("data-state")).toBe("paused");

    const audio = container.querySelector("audio") as HTMLAudioElement;
    act(() => void audio.dispatchEvent(new Event("playing")));
    const pause = screen.getByRole("button", { name: "Pause 12 : La Foi" });
    vi.spyOn(audio, "paused", "get").mockReturnValue(false);
    const track = player.track;
    fireEvent.click(pause);
    expect(pauseSpy).toHaveBeenCalledTimes(1);
    expect(player.track).toBe(track);
  });

  it("starts a hymn with its own title and album", async () => {
    mount({ row: HYMN, category: "Hymns" });
    fireEvent.click(screen.getByRole("button", { name: "Play Gloire à Dieu" }));
    await waitFor(() => expect(player.track).toBeDefined());
    expect(player.track).toMatchObject({ title: "Gloire à Dieu", albumId: 2, modelId: 3 });
    expect(player.category).toBe("Hymns");
  });

  it("offline, starts only a kept track and otherwise tells the user", async () => {
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    mount({ row: SERMON, category: "Sermons" });
    fireEvent.click(screen.getByRole("button", { name: "Play 12 : La Foi" }));
    expect((await screen.findByRole("dialog")).textContent).toContain(
      "You are offline. Please connect to the internet to download.",
    );
    expect(player.audioUrl).toBe("");
    fireEvent.click(screen.getByRole("button", { name: "Close" }));

    keep("Aurenttolmar/Sermons/en/en/12_La_Foi.mp3");
    fireEvent.click(screen.getByRole("button", { name: "Play 12 : La Foi" }));
    await waitFor(() => expect(player.audioUrl).toBe("https://cdn/12.mp3"));
  });

  it("colours the download icon by whether the file is kept", async () => {
    keep("Aurenttolmar/Hymns/Gloire_a_Dieu.mp3");
    const { container, unmount } = mount({ row: HYMN, category: "Hymns" });
    const icon = () => container.querySelector("button[aria-label='Download mp3'] svg");
    await waitFor(() => expect(icon()?.getAttribute("class")).toContain("text-orange-500"));
    unmount();
    const other = mount({ row: SERMON, category: "Sermons" });
    await new Promise((r) => setTimeout(r, 50));
    expect(
      other.container.querySelector("button[aria-label='Download mp3'] svg")?.getAttribute("class"),
    ).toContain("text-ocean");
  });

  it("checks the disk again once the download has answered, not at its first 100 %", async () => {
    initI18n();
    vi.spyOn(console, "log").mockImplementation(() => {});
    const server = await startLocalServer((_req, res) => {
      res.writeHead(200, { "Content-Length": "1024" });
      res.end(Buffer.alloc(1024));
    });
    try {
      const release = holdRename(transport());
      const onDownloaded = vi.fn();
      const row = { ...SERMON, audio: `${server.url}/12.mp3` };
      const { container } = mount({ row, category: "Sermons", onDownloaded });
      const icon = () => container.querySelector("button[aria-label='Download mp3'] svg");
      await waitFor(() => expect(icon()?.getAttribute("class")).toContain("text-ocean"));

      fireEvent.click(screen.getByRole("button", { name: "Download mp3" }));
      await within(await screen.findByRole("dialog")).findByText("100%");
      await new Promise((r) => setTimeout(r, 100));
      expect(onDownloaded).not.toHaveBeenCalled();

      release();
      await waitFor(() => expect(icon()?.getAttribute("class")).toContain("text-orange-500"));
      expect(onDownloaded).toHaveBeenCalledTimes(1);
    } finally {
      await server.close();
    }
  });

  it("shows nothing for a row without audio", () => {
    const { container } = mount({ row: { ...SERMON, audio: null }, category: "Sermons" });
    expect(container.querySelector("button[aria-label^='Play']")).toBeNull();
  });
});
