// Verse links in the reader: documents downloaded and opened, audio played while it downloads,
// kept copies used offline.
import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import Database from "better-sqlite3";
import { existsSync, readFileSync } from "node:fs";
import path from "node:path";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  startLocalServer,
  type LocalServer,
} from "../../../shared/lib/bridge/testing/local-http-server";
import { band, installReader, verse } from "./testing/reader-harness";

const { transport, seen, show, frenchDatabase } = installReader();

describe("verse links", () => {
  let media: LocalServer;
  const pdfBytes = new Uint8Array(200 * 1024).fill(37);

  beforeEach(async () => {
    media = await startLocalServer((_req, res, url) => {
      res.setHeader("Content-Length", url.pathname.endsWith(".pdf") ? pdfBytes.length : 3);
      res.end(url.pathname.endsWith(".pdf") ? pdfBytes : "mp3");
    });
    const db = new Database(frenchDatabase());
    db.prepare("UPDATE verses SET verse_links = replace(verse_links, ?, ?)").run(
      "https://media.prophettolmar.org",
      media.url,
    );
    db.close();
  });
  afterEach(() => media.close());

  const opened = () =>
    transport()
      .callsOf("open_file")
      .map((c) => c.args.path);
  const kept = (relative: string) => path.join(transport().directory("Download"), relative);
  // Each test waits for its download to end before the test double goes away.
  const waitForFile = (file: string) => waitFor(() => expect(existsSync(file)).toBe(true));
  const downloads = () => transport().callsOf("download_audio").length;

  it("downloads a document, opens it once it is complete, and opens the kept copy the next time", async () => {
    show({ number: "9" });
    await band();
    const link = within(verse(2)).getByRole("button");
    expect(link.textContent).toBe("Télécharger Notes D'étude(Tl09 Notes)");
    fireEvent.click(link);
    const expected = kept("Aurenttolmar/Others/fr/fr/pdf/Tl09_notes.pdf");
    await waitFor(() => expect(opened()).toEqual([expected]));
    expect(readFileSync(expected)).toEqual(Buffer.from(pdfBytes));
    expect(downloads()).toBe(1);

    fireEvent.click(link);
    await waitFor(() => expect(opened()).toEqual([expected, expected]));
    expect(downloads()).toBe(1);
  });

  it("plays an audio link at once while it downloads, and from the kept copy offline", async () => {
    show();
    await band();
    fireEvent.click(within(verse(6)).getByRole("button"));
    await waitFor(() =>
      expect(seen.player.track?.url).toBe(`${media.url}/audio/fr/tl01-temoignage.mp3`),
    );
    expect(seen.player.track).toMatchObject({
      title: "Tl01_verset_6",
      modelId: 205,
      autoplay: true,
    });
    await waitForFile(kept("Aurenttolmar/Others/fr/fr/Tl01_verset_6.mp3"));

    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    act(() => seen.player.closePlayer());
    fireEvent.click(within(verse(6)).getByRole("button"));
    await waitFor(() => expect(seen.player.track?.title).toBe("Tl01_verset_6"));
    expect(downloads()).toBe(1);
  });

  it("offline, a link whose file is not kept shows the notice and does nothing else", async () => {
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    show({ number: "9" });
    await band();
    fireEvent.click(within(verse(2)).getByRole("button"));
    const notice = await screen.findByRole("dialog");
    expect(notice.textContent).toContain(
      "Vous êtes hors ligne. Veuillez vous connecter à Internet pour télécharger.",
    );
    expect([downloads(), opened().length, seen.player.audioUrl]).toEqual([0, 0, ""]);
    // The notice store outlives the test; it is closed as the user would.
    fireEvent.click(within(notice).getByRole("button", { name: "Fermer" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
  });

  it("keeps a link without a file name under its address's name", async () => {
    show({ number: "12" });
    await band();
    fireEvent.click(within(verse(5)).getByRole("button"));
    const file = kept("Aurenttolmar/Others/fr/fr/tl12construction.mp4");
    await waitForFile(file);
    expect(transport().callsOf("download_audio")[0]!.args.fileFullPath).toBe(file);
  });
});
