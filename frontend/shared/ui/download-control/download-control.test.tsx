import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { statSync } from "node:fs";
import path from "node:path";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { startLocalServer, type LocalServer } from "../../lib/bridge/testing/local-http-server";
import { installNodeTransport } from "../../lib/bridge/testing/test-bridge";
import { initI18n } from "../../lib/i18n/i18n";
import { LanguageProvider } from "../../lib/i18n/language-context";
import { readHistory } from "../../lib/offline/download-history";
import { fileNameFromDisplayName } from "../../lib/offline/file-names";
import { AlertHost } from "../dialogs/alert-host";
import { currentAlert, settleAlert } from "../dialogs/alert-store";
import { DownloadControl } from "./download-control";

const transport = installNodeTransport();
let server: LocalServer;
let release: () => void = () => {};

beforeEach(async () => {
  initI18n();
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  server = await startLocalServer((_req, res, url) => {
    res.writeHead(200, { "Content-Length": String(2 * 1048576) });
    res.write(Buffer.alloc(1048576));
    if (url.pathname === "/missing.mp3") {
      res.destroy();
      return;
    }
    if (url.pathname === "/held.mp3") release = () => res.end(Buffer.alloc(1048576));
    else res.end(Buffer.alloc(1048576));
  });
});

afterEach(async () => {
  release();
  for (let shown = currentAlert(); shown; shown = currentAlert()) settleAlert(shown.id, false);
  cleanup();
  await server.close();
  localStorage.clear();
  vi.restoreAllMocks();
});

function show(file: string, onFinished = vi.fn(), fileName = "1_Faith") {
  render(
    <LanguageProvider>
      <DownloadControl
        url={`${server.url}/${file}`}
        fileName={fileName}
        folder="Sermons"
        displayName="1 : Faith"
        modelId={1}
        onFinished={onFinished}
      />
      <AlertHost />
    </LanguageProvider>,
  );
  return onFinished;
}

describe("DownloadControl", () => {
  it("offline, only says so", async () => {
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    show("a.mp3");
    await userEvent.click(screen.getByRole("button", { name: "Download mp3" }));
    expect(
      await screen.findByText("You are offline. Please connect to the internet to download."),
    ).toBeTruthy();
    expect(transport().callsOf("download_audio")).toEqual([]);
    expect(readHistory()).toEqual([]);
  });

  it("downloads with its progress in a dialog and tells when it has finished", async () => {
    const onFinished = show("a.mp3");
    await userEvent.click(screen.getByRole("button", { name: "Download mp3" }));
    const dialog = await screen.findByRole("dialog");
    // Generous: two megabytes through a real server while other suites share the machine.
    await within(dialog).findByText(
      "Download complete! Please close the window!",
      {},
      { timeout: 5000 },
    );
    expect(within(dialog).getByText("100%")).toBeTruthy();
    expect(within(dialog).getByText("2M / 2M")).toBeTruthy();
    await waitFor(() => expect(screen.getAllByText("Download mp3").length).toBeGreaterThan(0), {
      timeout: 5000,
    });
    expect(onFinished.mock.calls).toEqual([[false], [true]]);
    expect(readHistory()[0]).toMatchObject({ status: "completed", lng: "en-en", progress: 100 });
    expect(transport().callsOf("download_audio")[0]?.args.fileFullPath).toMatch(
      /Download\/Aurenttolmar\/Sermons\/en\/en\/1_Faith\.mp3$/,
    );
  });

  it("shows the figures beside the item while busy, and cancelling removes the record", async () => {
    const onFinished = show("held.mp3");
    await userEvent.click(screen.getByRole("button", { name: "Download mp3" }));
    const dialog = await screen.findByRole("dialog");
    await within(dialog).findByText("50%", {}, { timeout: 5000 });
    const control = screen.getByRole("button", { name: "Download mp3", hidden: true });
    expect(control.textContent).toBe("50%1M / 2M");
    await userEvent.click(within(dialog).getByRole("button", { name: "Cancel" }));
    await waitFor(() => expect(transport().callsOf("cancel_download")).toHaveLength(1));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(readHistory()).toEqual([]);
    release();
    await waitFor(() => expect(control.textContent).toBe("Download mp3"));
    expect(readHistory()).toEqual([]);
    expect(onFinished.mock.calls).toEqual([[false]]);
  });

  it("keeps a recording whose title is too long for a file name under a shortened one", async () => {
    const fileName = fileNameFromDisplayName(`Tl.1 : ${"Le chemin de la foi ".repeat(17)}x`);
    expect(fileName.length).toBeGreaterThan(300);
    show("a.mp3", vi.fn(), fileName);
    await userEvent.click(screen.getByRole("button", { name: "Download mp3" }));
    const dialog = await screen.findByRole("dialog");
    await within(dialog).findByText(
      "Download complete! Please close the window!",
      {},
      { timeout: 5000 },
    );
    const kept = String(transport().callsOf("download_audio")[0]?.args.fileFullPath);
    expect(path.basename(kept)).toMatch(/^Tl1_Le_chemin_de_la_foi_\w+_[0-9a-f]{8}\.mp3$/);
    expect(path.basename(kept)).toHaveLength(200 + ".mp3".length);
    expect(statSync(kept).size).toBe(2 * 1048576);
  });

  it("ends the dialog in a failed state with a text that says so, and tries again", async () => {
    show("missing.mp3");
    await userEvent.click(screen.getByRole("button", { name: "Download mp3" }));
    const failure = "The recording could not be downloaded. Check your connection and try again.";
    const dialog = await screen.findByRole("dialog", { name: failure }, { timeout: 5000 });
    expect(
      (within(dialog).getByRole("button", { name: "Cancel" }) as HTMLButtonElement).disabled,
    ).toBe(true);
    expect(readHistory()[0]).toMatchObject({ status: "error" });
    await userEvent.click(within(dialog).getByRole("button", { name: "Try again" }));
    await waitFor(() => expect(transport().callsOf("download_audio")).toHaveLength(2));
    await screen.findByRole("dialog", { name: failure }, { timeout: 5000 });
    await userEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
