// The reader on the sample French database, through the test double of the host. jsdom lays
// nothing out: scrolling is recorded, not seen, and media playback is stubbed.
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import Database from "better-sqlite3";
import { existsSync, readFileSync, rmSync } from "node:fs";
import path from "node:path";
import { useEffect } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AudioPlayerProvider } from "../../../shared/lib/player/audio-player-provider";
import { useAudioPlayer, type AudioPlayerState } from "../../../shared/lib/player/player-context";
import { SermonProvider, useSermon } from "../../../shared/lib/reading/sermon-provider";
import { TextSizeProvider } from "../../../shared/lib/settings/text-size";
import {
  startLocalServer,
  type LocalServer,
} from "../../../shared/lib/bridge/testing/local-http-server";
import {
  installSampleDatabases,
  sampleDatabasesBuilt,
} from "../../../shared/lib/bridge/testing/sample-databases";
import {
  clearContentApiBase,
  installNodeTransport,
  setContentApiBase,
} from "../../../shared/lib/bridge/testing/test-bridge";
import { initI18n } from "../../../shared/lib/i18n/i18n";
import { LANGUAGE_STORAGE_KEY } from "../../../shared/lib/i18n/language";
import { LanguageProvider, useLanguage } from "../../../shared/lib/i18n/language-context";
import { startContentService } from "../../../shared/lib/sync/testing/content-service";
import { AlertHost } from "../../../shared/ui/dialogs/alert-host";
import SermonReader from "./sermon-reader";

const transport = installNodeTransport();

let scrolled: { verse: string | null; block: unknown }[];
let scrolledToTop: number;
let player: AudioPlayerState;
let language: ReturnType<typeof useLanguage>;
let state: ReturnType<typeof useSermon>;

beforeEach(() => {
  if (!sampleDatabasesBuilt()) throw new Error("build the sample databases first (make resources)");
  initI18n();
  installSampleDatabases(transport());
  localStorage.setItem(
    LANGUAGE_STORAGE_KEY,
    JSON.stringify({ name: "Français", lang: "fr-fr", tr: "fr" }),
  );
  scrolled = [];
  scrolledToTop = 0;
  Element.prototype.scrollIntoView = function (this: Element, options?: unknown) {
    scrolled.push({
      verse: this.getAttribute("data-verse"),
      block: (options as ScrollIntoViewOptions | undefined)?.block,
    });
  };
  vi.spyOn(window, "scrollTo").mockImplementation(() => void (scrolledToTop += 1));
  let blobs = 0;
  URL.createObjectURL = () => `blob:picture-${(blobs += 1)}`;
  URL.revokeObjectURL = () => {};
  vi.spyOn(HTMLMediaElement.prototype, "play").mockImplementation(() => Promise.resolve());
  vi.spyOn(HTMLMediaElement.prototype, "pause").mockImplementation(() => {});
  vi.spyOn(console, "log").mockImplementation(() => {});
});

afterEach(() => {
  cleanup();
  localStorage.clear();
  clearContentApiBase();
  vi.restoreAllMocks();
});

function Probe() {
  const audio = useAudioPlayer();
  const lang = useLanguage();
  const sermon = useSermon();
  useEffect(() => {
    player = audio;
    language = lang;
    state = sermon;
  });
  return null;
}

function show(start: { number?: string; verseNumber?: string; search?: string } = {}) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return render(
    <LanguageProvider>
      <QueryClientProvider client={client}>
        <AudioPlayerProvider>
          <TextSizeProvider initial={18}>
            <SermonProvider
              number={start.number ?? "1"}
              verseNumber={start.verseNumber ?? ""}
              search={start.search ?? ""}
            >
              <SermonReader />
              <Probe />
              <AlertHost />
            </SermonProvider>
          </TextSizeProvider>
        </AudioPlayerProvider>
      </QueryClientProvider>
    </LanguageProvider>,
  );
}

const band = () => screen.findByTestId("reader-band");
const verse = (n: number) => screen.getByRole("article", { name: `N° Verset ${n}` });
const sermonSelects = () =>
  transport()
    .callsOf("plugin:sql|select")
    .filter((c) => String(c.args.query).startsWith("SELECT * FROM sermons")).length;

function frenchDatabase(): string {
  return path.join(transport().directory("AppData"), "fr/vigil9q4x_fr.db");
}

describe("the sermon reader", () => {
  it("shows the band, the picture, the verses as articles with their number, and the closing note", async () => {
    show();
    const header = await band();
    expect(within(header).getByRole("heading", { level: 1 }).textContent).toBe(
      "Lumière (Tl.1) : La lumière qui ne s'éteint pas",
    );
    expect(within(header).getByRole("button", { name: "Télécharger pdf" })).toBeTruthy();
    expect(within(header).getByRole("searchbox", { name: "Chercher" })).toBeTruthy();
    expect(
      within(header).getByRole("button", { name: /^Jouer Lumière : La lumière/ }),
    ).toBeTruthy();

    const list = screen.getByRole("list", { name: "La lumière qui ne s'éteint pas" });
    expect(list.style.fontSize).toBe("18px");
    expect(within(list).getAllByRole("article")).toHaveLength(8);
    expect(verse(1).textContent).toContain("Introduction");
    expect(verse(1).querySelector("b")?.textContent).toBe("Frères et sœurs");
    expect(
      within(verse(5))
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["[Tl.12v3-5]", "[Tl.4v 10]"]);
    expect(
      within(verse(3))
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual([
      "Télécharger Écouter Le Passage(1)",
      "Télécharger Regarder La Vidéo(Tl01 Verset 3)(2)",
      "Télécharger Notes D'étude(Tl01 Notes)(3)",
    ]);
    expect(within(verse(6)).getByRole("button").textContent).toBe("Télécharger Écouter Le Passage");

    const picture = await screen.findByRole("img");
    const note = screen.getByText(/Cette prédication se poursuit/);
    // The picture comes before the verses.
    expect(picture.compareDocumentPosition(list) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    expect(list.compareDocumentPosition(note) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
  });

  it("puts sermon 9's picture after its closing note", async () => {
    show({ number: "9" });
    const picture = await screen.findByRole("img");
    const note = screen.getByText(/Suite de « La lumière/);
    expect(note.compareDocumentPosition(picture) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
  });

  it("drops scripts and event handlers from verse text", async () => {
    show({ number: "2" });
    await band();
    expect(verse(3).textContent).toContain("Mais la patience fait partie de la récolte.");
    expect(document.querySelector("article script, article img, [onerror]")).toBeNull();
  });

  it("marks the verse named, brings it to the centre, and never marks verse 1", async () => {
    show({ number: "12", verseNumber: "7" });
    await band();
    await waitFor(() => expect(scrolled).toContainEqual({ verse: "7", block: "center" }));
    expect(verse(7).getAttribute("data-marked")).toBe("true");
    expect(document.querySelectorAll("[data-marked]")).toHaveLength(1);

    act(() => state.setVerseNumber("1"));
    await waitFor(() => expect(scrolledToTop).toBe(1));
    expect(document.querySelectorAll("[data-marked]")).toHaveLength(0);
  });

  it('reports a verse past the end: "Maison ne contient pas de verset 15"', async () => {
    show({ number: "12", verseNumber: "15" });
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByRole("heading").textContent).toBe("Recherche introuvable !");
    expect(dialog.textContent).toContain("Maison ne contient pas de verset 15");
    expect(scrolled).toEqual([]);

    fireEvent.click(within(dialog).getByRole("button", { name: "Fermer" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    act(() => state.setVerseNumber("5"));
    act(() => state.setVerseNumber("15"));
    expect((await screen.findByRole("dialog")).textContent).toContain(
      "Maison ne contient pas de verset 15",
    );
  });

  it("searches inside the sermon: three letters mark the first verse and every other occurrence, markup kept", async () => {
    show();
    await band();
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      fireEvent.change(screen.getByRole("searchbox"), { target: { value: "SEM" } });
      expect(state.search).toBe("SEM");
      expect(state.verseNumber).toBe("2");
      expect(verse(2).getAttribute("data-marked")).toBe("true");
      expect(verse(2).querySelectorAll("mark")).toHaveLength(0);
      // Verse 4: the link and the bold text inside it stay whole around the mark.
      const link = verse(4).querySelector("a");
      expect(link?.getAttribute("href")).toBe("https://www.prophettolmar.org/fr-fr/notes");
      expect(link?.querySelector("b > mark")?.textContent).toBe("sem");
      expect(link?.textContent).toBe("le site de l'assemblée");
      expect(verse(8).querySelector("mark")?.textContent).toBe("sem");
      scrolled = [];
      await vi.advanceTimersByTimeAsync(100);
      expect(scrolled).toContainEqual({ verse: "2", block: "center" });

      fireEvent.change(screen.getByRole("searchbox"), { target: { value: " se " } });
      expect(state.verseNumber).toBe("");
      expect(document.querySelectorAll("article mark")).toHaveLength(0);

      fireEvent.change(screen.getByRole("searchbox"), { target: { value: "introuvable" } });
      expect(state.verseNumber).toBe("");
      expect(document.querySelectorAll("article mark")).toHaveLength(0);
    } finally {
      vi.useRealTimers();
    }
  });

  it("follows a chip to another sermon, and within the sermon shown without loading it again", async () => {
    const db = new Database(frenchDatabase());
    db.prepare(
      "INSERT INTO concordances (num_pred, num_verset, concordance) VALUES (12, 2, ?)",
    ).run("Voir [Tl.12v9]");
    db.close();
    show();
    await band();
    fireEvent.click(within(verse(5)).getByRole("button", { name: "[Tl.12v3-5]" }));
    expect([state.number, state.verseNumber]).toEqual(["12", "3"]);
    await waitFor(() =>
      expect(screen.getByRole("heading", { level: 1 }).textContent).toContain("(Tl.12)"),
    );
    await waitFor(() => expect(verse(3).getAttribute("data-marked")).toBe("true"));

    const loads = sermonSelects();
    const nine = verse(9);
    scrolled = [];
    fireEvent.click(within(verse(2)).getByRole("button", { name: "[Tl.12v9]" }));
    await waitFor(() => expect(scrolled).toContainEqual({ verse: "9", block: "center" }));
    expect(verse(9)).toBe(nine);
    expect(nine.getAttribute("data-marked")).toBe("true");
    expect(sermonSelects()).toBe(loads);

    // The same chip again: nothing changes, the verse is brought back into view all the same.
    scrolled = [];
    fireEvent.click(within(verse(2)).getByRole("button", { name: "[Tl.12v9]" }));
    expect(scrolled).toContainEqual({ verse: "9", block: "center" });
  });

  it("reports a sermon that is not there with the language's name", async () => {
    show({ number: "abc" });
    await screen.findByText("Il n'y a actuellement aucune prédication disponible en: Français");
  });

  it("starts over from sermon 1 when the language changes", async () => {
    show({ number: "12", verseNumber: "7", search: "maison" });
    await band();
    act(() => language.setDefaultLangue({ name: "English", lang: "en-en", translation: "en" }));
    expect([state.number, state.verseNumber, state.search]).toEqual(["1", "", ""]);
    await waitFor(() =>
      expect(screen.getByRole("heading", { level: 1 }).textContent).toBe(
        "Light (Tl.1) : The light that does not go out",
      ),
    );
  });
});

describe("the reader while its language database is fetched", () => {
  it("shows the progress dialog without a way out until the database is there, then the sermon", async () => {
    const service = await startContentService();
    try {
      service.databases.set("fr-fr", new Uint8Array(readFileSync(frenchDatabase())));
      service.chunk = 2 * 1024;
      setContentApiBase(service.url);
      rmSync(frenchDatabase());
      show();
      const dialog = await screen.findByRole("dialog");
      expect(within(dialog).getByRole("heading").textContent).toBe(
        "Téléchargement de la langue en cours, veuillez patienter.",
      );
      expect(within(dialog).queryByRole("button")).toBeNull();
      await waitFor(
        () =>
          expect(within(dialog).getByRole("heading").textContent).toBe(
            "Téléchargement terminé! Veuillez fermer la fenêtre!",
          ),
        { timeout: 10000 },
      );
      expect(dialog.textContent).toContain("100%");
      await band();
      fireEvent.click(within(dialog).getByRole("button", { name: "Fermer" }));
      await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
      expect(screen.getByRole("heading", { level: 1 }).textContent).toContain("(Tl.1)");
    } finally {
      await service.close();
    }
  });
});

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
      expect(player.track?.url).toBe(`${media.url}/audio/fr/tl01-temoignage.mp3`),
    );
    expect(player.track).toMatchObject({ title: "Tl01_verset_6", modelId: 205, autoplay: true });
    await waitForFile(kept("Aurenttolmar/Others/fr/fr/Tl01_verset_6.mp3"));

    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    act(() => player.closePlayer());
    fireEvent.click(within(verse(6)).getByRole("button"));
    await waitFor(() => expect(player.track?.title).toBe("Tl01_verset_6"));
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
    expect([downloads(), opened().length, player.audioUrl]).toEqual([0, 0, ""]);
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
