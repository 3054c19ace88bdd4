import { statSync } from "node:fs";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AudioPlayerProvider } from "../../../shared/lib/player/audio-player-provider";
import { useAudioPlayer } from "../../../shared/lib/player/player-context";
import { DownloadHistoryProvider } from "../../../shared/lib/offline/download-history-provider";
import { installNodeTransport } from "../../../shared/lib/bridge/testing/test-bridge";
import { initI18n } from "../../../shared/lib/i18n/i18n";
import { FRENCH, inLanguage } from "../../../shared/lib/i18n/testing/in-language";
import { LanguageProvider } from "../../../shared/lib/i18n/language-context";
import {
  failInterruptedDownloads,
  HISTORY_KEY,
  readHistory,
  writeHistory,
  type DownloadRecord,
} from "../../../shared/lib/offline/download-history";
import { AlertHost } from "../../../shared/ui/dialogs/alert-host";
import { currentAlert, settleAlert } from "../../../shared/ui/dialogs/alert-store";
import { DownloadsMenu } from "./downloads-menu";

const transport = installNodeTransport();

const record = (
  fileOriginalName: string,
  modelId: number,
  extra: Partial<DownloadRecord> = {},
): DownloadRecord => ({
  fileName: fileOriginalName.replace(/\W/g, ""),
  fileOriginalName,
  url: `https://example.org/${modelId}.mp3`,
  lng: "fr-fr",
  folder: "Sermons",
  progress: 100,
  downloadedSize: 2.5,
  totalSize: 2.5,
  status: "completed",
  modelId,
  ...extra,
});

const HISTORY = [
  record("La Foi", 1),
  record("Grace", 2, { progress: 40, downloadedSize: 1, totalSize: 2.5, status: "downloading" }),
  record("Plan.pdf", 3, { fileName: "Planpdf", folder: "Others" }),
  record("Gloire", 4, { progress: 0, totalSize: 0, status: "error", albumId: 9 }),
];

beforeEach(() => {
  initI18n();
  vi.spyOn(console, "log").mockImplementation(() => {});
  // The start has looked for an earlier run's downloads: those below are this run's.
  failInterruptedDownloads();
  writeHistory(HISTORY);
});

afterEach(() => {
  for (let shown = currentAlert(); shown; shown = currentAlert()) settleAlert(shown.id, false);
  cleanup();
  localStorage.clear();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function Playing() {
  const { track } = useAudioPlayer();
  return <p data-testid="playing">{track ? JSON.stringify(track) : ""}</p>;
}

function show() {
  render(
    <LanguageProvider>
      <DownloadHistoryProvider>
        <AudioPlayerProvider>
          <DownloadsMenu />
          <Playing />
          <AlertHost />
        </AudioPlayerProvider>
      </DownloadHistoryProvider>
    </LanguageProvider>,
  );
}

const openMenu = async () => {
  await userEvent.click(screen.getByRole("button", { name: "Download" }));
  return screen.findByRole("dialog");
};

const rowOf = (menu: HTMLElement, name: string) => {
  const item = within(menu).getByText(name).closest("li");
  if (!item) throw new Error(`no row ${name}`);
  return item;
};

async function confirm() {
  const alert = await screen.findByRole("dialog", {
    name: /Are you sure you want to perform this action\?/,
  });
  await userEvent.click(within(alert).getByRole("button", { name: "Confirm" }));
}

describe("DownloadsMenu", () => {
  it("shows each entry's figures and the actions its state allows", async () => {
    writeHistory([...HISTORY, record("Arrêté", 5, { progress: 30, status: "cancelled" })]);
    show();
    // Only the download under way counts: the failed and the cancelled ones have ended.
    expect(screen.getByTestId("downloads-badge").textContent).toBe("1");
    const menu = await openMenu();
    const buttons = (name: string) =>
      within(rowOf(menu, name))
        .getAllByRole("button")
        .map((b) => b.getAttribute("aria-label"));
    expect(rowOf(menu, "La Foi").textContent).toBe("La Foi2.5M");
    expect(buttons("La Foi")).toEqual(["Play", "Remove"]);
    expect(rowOf(menu, "Grace").textContent).toBe("Grace40%1M / 2.5M");
    expect(buttons("Grace")).toEqual(["Cancel"]);
    expect(rowOf(menu, "Gloire").textContent).toBe("GloireFailed");
    expect(buttons("Gloire")).toEqual(["Try again", "Remove"]);
    expect(rowOf(menu, "Arrêté").textContent).toBe("ArrêtéCancelled");
    expect(buttons("Arrêté")).toEqual(["Remove"]);
    expect(buttons("Plan.pdf")).toEqual(["Open", "Remove"]);
    expect(within(menu).getByRole("button", { name: "Clear download history." })).toBeTruthy();
  });

  it("names the icon buttons in the language in force", () =>
    inLanguage(FRENCH, async () => {
      show();
      await userEvent.click(screen.getByRole("button", { name: "Télécharger" }));
      const menu = await screen.findByRole("dialog");
      const buttons = (name: string) =>
        within(rowOf(menu, name))
          .getAllByRole("button")
          .map((b) => b.getAttribute("aria-label"));
      expect(buttons("La Foi")).toEqual(["Jouer", "Retirer"]);
      expect(buttons("Plan.pdf")).toEqual(["Ouvrir", "Retirer"]);
    }));

  it("tries a failed download again, and the record then shows it kept", async () => {
    const server = createServer((_, response) => response.end(Buffer.alloc(4096, 7)));
    await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
    const { port } = server.address() as AddressInfo;
    writeHistory([
      record("Gloire", 4, { status: "error", progress: 0, url: `http://127.0.0.1:${port}/g.mp3` }),
    ]);
    try {
      show();
      const menu = await openMenu();
      await userEvent.click(
        within(rowOf(menu, "Gloire")).getByRole("button", { name: "Try again" }),
      );
      await waitFor(() =>
        expect(readHistory()[0]).toMatchObject({ status: "completed", progress: 100 }),
      );
      const kept = String(transport().callsOf("download_audio")[0]?.args.fileFullPath);
      expect(statSync(kept).size).toBe(4096);
    } finally {
      server.close();
    }
  });

  it("narrows the list and its badge 300 ms after typing", async () => {
    show();
    const menu = await openMenu();
    vi.useFakeTimers();
    const box = within(menu).getByPlaceholderText("Search");
    fireEvent.change(box, { target: { value: "g" } });
    act(() => vi.advanceTimersByTime(200));
    fireEvent.change(box, { target: { value: "gr" } });
    act(() => vi.advanceTimersByTime(299));
    expect(within(menu).getAllByRole("listitem")).toHaveLength(4);
    act(() => vi.advanceTimersByTime(1));
    expect(
      within(menu)
        .getAllByRole("listitem")
        .map((li) => li.textContent),
    ).toEqual(["Grace40%1M / 2.5M"]);
    expect(screen.getByTestId("downloads-badge").textContent).toBe("1");
    // No finished entry is listed, so nothing to clear.
    expect(within(menu).queryByRole("button", { name: "Clear download history." })).toBeNull();
  });

  it("says an empty history holds nothing yet, and a search that matches nothing finds nothing", async () => {
    writeHistory([]);
    show();
    let menu = await openMenu();
    expect(menu.textContent).toBe(
      "Nothing downloaded yet: the recordings and documents you download are listed here.",
    );
    expect(within(menu).queryByRole("searchbox")).toBeNull();
    await userEvent.keyboard("{Escape}");
    cleanup();

    writeHistory(HISTORY);
    show();
    menu = await openMenu();
    await userEvent.type(within(menu).getByRole("searchbox"), "zzz");
    expect(await within(menu).findByText("No results.")).toBeTruthy();
    expect(within(menu).queryAllByRole("listitem")).toHaveLength(0);
  });

  it("searches names folded, accents and case alike", async () => {
    writeHistory([...HISTORY, record("Éternité", 5)]);
    show();
    const menu = await openMenu();
    await userEvent.type(within(menu).getByRole("searchbox"), "ETERNITE");
    await waitFor(() =>
      expect(
        within(menu)
          .getAllByRole("listitem")
          .map((li) => li.textContent),
      ).toEqual([expect.stringContaining("Éternité")]),
    );
  });

  it("cancels an unfinished download after the question and drops its record", async () => {
    show();
    const menu = await openMenu();
    await userEvent.click(within(rowOf(menu, "Grace")).getByRole("button", { name: "Cancel" }));
    await confirm();
    await waitFor(() => expect(readHistory().map((r) => r.modelId)).toEqual([1, 3, 4]));
    expect(transport().callsOf("cancel_download")[0]?.args).toEqual({ id: "2" });
  });

  it("asking and declining leaves the history as it was", async () => {
    show();
    const menu = await openMenu();
    await userEvent.click(within(rowOf(menu, "La Foi")).getByRole("button", { name: "Remove" }));
    const alert = await screen.findByRole("dialog");
    await userEvent.click(within(alert).getByRole("button", { name: "Cancel" }));
    expect(readHistory()).toEqual(HISTORY);
  });

  it("removes one entry, or the whole history, after the question", async () => {
    show();
    let menu = await openMenu();
    await userEvent.click(within(rowOf(menu, "La Foi")).getByRole("button", { name: "Remove" }));
    await confirm();
    await waitFor(() => expect(readHistory().map((r) => r.modelId)).toEqual([2, 3, 4]));
    menu = await openMenu();
    await userEvent.click(within(menu).getByRole("button", { name: "Clear download history." }));
    await confirm();
    await waitFor(() => expect(localStorage.getItem(HISTORY_KEY)).toBeNull());
  });

  it("opens a document outside and hands audio to the player", async () => {
    show();
    let menu = await openMenu();
    await userEvent.click(within(rowOf(menu, "Plan.pdf")).getByRole("button", { name: "Open" }));
    await waitFor(() => expect(transport().callsOf("open_file")).toHaveLength(1));
    expect(transport().callsOf("open_file")[0]?.args.path).toBe(
      `${transport().directory("Download")}/Aurenttolmar/Others/fr/fr/pdf/Planpdf.pdf`,
    );
    expect(screen.queryByRole("dialog")).toBeNull();

    menu = await openMenu();
    await userEvent.click(within(rowOf(menu, "La Foi")).getByRole("button", { name: "Play" }));
    expect(JSON.parse(screen.getByTestId("playing").textContent ?? "")).toEqual({
      url: "https://example.org/1.mp3",
      title: "La Foi",
      modelId: 1,
      autoplay: true,
      historyMarker: "La Foi",
    });
  });
});
