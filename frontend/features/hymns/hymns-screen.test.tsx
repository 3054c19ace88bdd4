// The hymns screen on the sample common database, through the test double of the host. The PDF
// renderer cannot run under jsdom, so the export is only seen being called here; the end-to-end
// scenario reads the written file.
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import Database from "better-sqlite3";
import path from "node:path";
import { useEffect } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AudioPlayerProvider } from "../../shared/lib/player/audio-player-provider";
import { useAudioPlayer, type AudioPlayerState } from "../../shared/lib/player/player-context";
import { SermonProvider } from "../../shared/lib/reading/sermon-provider";
import { TextSizeProvider } from "../../shared/lib/settings/text-size";
import { commonDatabase } from "../../shared/lib/bridge/testing/fixture-databases";
import {
  installSampleDatabases,
  sampleDatabasesBuilt,
} from "../../shared/lib/bridge/testing/sample-databases";
import { installNodeTransport } from "../../shared/lib/bridge/testing/test-bridge";
import { initI18n } from "../../shared/lib/i18n/i18n";
import { LANGUAGE_STORAGE_KEY } from "../../shared/lib/i18n/language";
import { LanguageProvider, useLanguage } from "../../shared/lib/i18n/language-context";
import { exportHymnPdf } from "./pdf/export-hymn-pdf";
import HymnsScreen from "./hymns-screen";

vi.mock("./pdf/export-hymn-pdf", () => ({
  exportHymnPdf: vi.fn(() => Promise.resolve()),
}));

const transport = installNodeTransport();
let player: AudioPlayerState;
let language: ReturnType<typeof useLanguage>;

beforeEach(() => {
  if (!sampleDatabasesBuilt()) throw new Error("build the sample databases first (make resources)");
  initI18n();
  installSampleDatabases(transport());
  localStorage.setItem(
    LANGUAGE_STORAGE_KEY,
    JSON.stringify({ name: "English", lang: "en-en", tr: "en" }),
  );
  vi.spyOn(HTMLMediaElement.prototype, "play").mockImplementation(() => Promise.resolve());
  vi.spyOn(HTMLMediaElement.prototype, "pause").mockImplementation(() => {});
});

afterEach(() => {
  cleanup();
  localStorage.clear();
  vi.restoreAllMocks();
  vi.mocked(exportHymnPdf).mockClear();
});

function Probe() {
  const audio = useAudioPlayer();
  const lang = useLanguage();
  useEffect(() => {
    player = audio;
    language = lang;
  });
  return null;
}

function show(fontSize = 16) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return render(
    <LanguageProvider>
      <QueryClientProvider client={client}>
        <AudioPlayerProvider>
          <TextSizeProvider initial={fontSize}>
            <SermonProvider number="1" verseNumber="" search="">
              <HymnsScreen />
              <Probe />
            </SermonProvider>
          </TextSizeProvider>
        </AudioPlayerProvider>
      </QueryClientProvider>
    </LanguageProvider>,
  );
}

const table = () => screen.getByRole("table");
/** The title cells of the page shown. */
const titles = () =>
  within(table())
    .getAllByRole("row")
    .slice(1)
    .map((row) => row.querySelector("td")?.textContent ?? "");
const rowOf = (title: string) =>
  within(table())
    .getAllByRole("row")
    .find((row) => row.querySelector("td")?.textContent === title)!;
const chooser = () =>
  screen.getByRole("button", { name: /Cantiques|Chants|Hymns of|Chœurs|赞美诗/ });

/** The active hymns of an album in `order`, straight from the sample database. */
function albumTitles(albumId: number, limit = 10): string[] {
  const file = path.join(transport().directory("AppData"), "common/common.db");
  const db = new Database(file, { readonly: true });
  try {
    return (
      db
        .prepare(
          'SELECT title FROM sings WHERE album_id = ? AND is_active = 1 ORDER BY "order" LIMIT ?',
        )
        .all(albumId, limit) as { title: string }[]
    ).map((r) => r.title);
  } finally {
    db.close();
  }
}

async function chooseAlbum(title: string) {
  const user = userEvent.setup();
  await user.click(chooser());
  await user.click(await screen.findByRole("option", { name: title }));
}

describe("the hymns screen", () => {
  it("starts on the album of lowest order among the active ones, its hymns by order", async () => {
    show();
    await waitFor(() => expect(titles()).toEqual(albumTitles(2)));
    expect(chooser().textContent).toBe("Cantiques de louange");
    expect(screen.getByPlaceholderText("Filter by title...")).toBeTruthy();
    // The inactive album is never offered.
    await userEvent.setup().click(chooser());
    const offered = within(screen.getByRole("listbox"))
      .getAllByRole("option")
      .map((o) => o.textContent);
    expect(offered).toEqual([
      "Cantiques de louange",
      "Chants de la convention",
      "Hymns of the morning",
      "Chœurs courts",
      "赞美诗",
    ]);
  });

  it("lists another album once chosen; the actions follow each hymn's lyrics and audio", async () => {
    show();
    await waitFor(() => expect(titles()).toEqual(albumTitles(2)));
    await chooseAlbum("Chants de la convention");
    await waitFor(() => expect(titles()).toEqual(albumTitles(1)));
    expect(titles()).not.toContain("Retiré du recueil");

    const actions = (title: string) =>
      within(rowOf(title).querySelectorAll("td")[1] as HTMLElement)
        .queryAllByRole("button")
        .map((b) => b.getAttribute("aria-label"));
    expect(rowOf("Chant sans texte ni enregistrement").querySelectorAll("td")[1]!.innerHTML).toBe(
      "",
    );
    expect(actions("Le neuvième jour")).toEqual(["See more Le neuvième jour"]);
    expect(actions("Sous la grande tente")).toEqual([
      "Play Sous la grande tente",
      "Download mp3",
      "See more Sous la grande tente",
    ]);
  });

  it("shows only the first 100 hymns of a long album; the filter reaches the others", async () => {
    show();
    await waitFor(() => expect(titles()).toHaveLength(10));
    await chooseAlbum("Chœurs courts");
    await waitFor(() => expect(titles()[0]).toBe("Chœur n° 1"));
    expect(screen.getByText("100 row(s)")).toBeTruthy();
    await userEvent.setup().type(screen.getByPlaceholderText("Filter by title..."), "n° 105");
    await waitFor(() => expect(titles()).toEqual(["Chœur n° 105"]), { timeout: 3000 });
  });

  it("filters by the lyrics a second after typing stops, then sorts the titles both ways", async () => {
    show();
    await waitFor(() => expect(titles()).toEqual(albumTitles(2)));
    const searches = () =>
      transport()
        .callsOf("plugin:sql|select")
        .filter((c) => String(c.args.query).includes("LIKE")).length;
    const user = userEvent.setup();
    // "source" is in one hymn's title and another's lyrics.
    await user.type(screen.getByPlaceholderText("Filter by title..."), "source");
    await new Promise((r) => setTimeout(r, 700));
    expect(searches()).toBe(0);
    expect(titles()).toEqual(albumTitles(2));
    await waitFor(() => expect(titles()).toEqual(["Au bord de la source"]), { timeout: 3000 });
    // The table stayed while the new list was fetched: typing can go on.
    expect(document.activeElement).toBe(screen.getByPlaceholderText("Filter by title..."));

    await user.clear(screen.getByPlaceholderText("Filter by title..."));
    await user.type(screen.getByPlaceholderText("Filter by title..."), "zzz");
    expect(await screen.findByText("No results.", {}, { timeout: 3000 })).toBeTruthy();
    await user.clear(screen.getByPlaceholderText("Filter by title..."));
    await waitFor(() => expect(titles()).toEqual(albumTitles(2)), { timeout: 3000 });

    const all = albumTitles(2, 100);
    const sorted = [...all].sort((a, b) => a.localeCompare(b, "fr", { sensitivity: "base" }));
    await user.click(screen.getByRole("button", { name: "Title" }));
    expect(titles()).toEqual(sorted.slice(0, 10));
    await user.click(screen.getByRole("button", { name: "Title" }));
    expect(titles()).toEqual(sorted.reverse().slice(0, 10));
  });

  it("shows the lyrics line by line with their formatting, in the text size; the printer closes and exports", async () => {
    show(24);
    await waitFor(() => expect(titles()).toEqual(albumTitles(2)));
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "See more Lève-toi, lumière du matin" }));
    const dialog = await screen.findByRole("dialog");
    await waitFor(() =>
      expect(within(dialog).getByRole("heading").textContent).toBe("Cantiques de louange"),
    );
    const lyrics = within(dialog).getByTestId("lyrics");
    expect(lyrics.style.fontSize).toBe("24px");
    expect(lyrics.querySelectorAll("br")).toHaveLength(3);
    expect(lyrics.querySelector("b")?.textContent).toBe("Refrain :");

    await user.click(within(dialog).getByRole("button", { name: "Download pdf" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(exportHymnPdf).toHaveBeenCalledTimes(1);
    const [hymn, album, locale] = vi.mocked(exportHymnPdf).mock.calls[0]!;
    expect([hymn.id, album?.title, locale]).toEqual([201, "Cantiques de louange", "en-en"]);

    await user.click(screen.getByRole("button", { name: "See more Au bord de la source" }));
    await user.click(
      within(await screen.findByRole("dialog")).getByRole("button", { name: "Close" }),
    );
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(exportHymnPdf).toHaveBeenCalledTimes(1);
  });

  it("plays a hymn in the global player with its album, which next and previous follow", async () => {
    show();
    await waitFor(() => expect(titles()).toEqual(albumTitles(2)));
    await userEvent
      .setup()
      .click(screen.getByRole("button", { name: "Play Au bord de la source" }));
    await waitFor(() => expect(player.audioTitle).toBe("Au bord de la source"));
    expect([player.audioUrl, player.audioId, player.albumId]).toEqual([
      "https://media.prophettolmar.org/audio/hymns/louange-01.mp3",
      202,
      2,
    ]);
  });

  it("queries again in another interface language and shows the same rows", async () => {
    show();
    await waitFor(() => expect(titles()).toEqual(albumTitles(2)));
    const before = titles();
    const hymnQueries = () =>
      transport()
        .callsOf("plugin:sql|select")
        .filter((c) => String(c.args.query).startsWith("SELECT * FROM sings")).length;
    const asked = hymnQueries();
    act(() => language.setDefaultLangue({ name: "Français", lang: "fr-fr", translation: "fr" }));
    await waitFor(() => expect(hymnQueries()).toBeGreaterThan(asked));
    await waitFor(() => expect(screen.getByRole("button", { name: "Titre" })).toBeTruthy());
    expect(titles()).toEqual(before);
  });

  it('without any album offers no chooser, lists every album\'s hymns by order, and heads the lyrics "Hymns"', async () => {
    commonDatabase(
      transport(),
      `INSERT INTO sings (id, album_id, "order", title, content, audio, is_active) VALUES
        (1, 7, 2, 'Second', 'deux', NULL, 1),
        (2, 8, 1, 'Premier', 'un', NULL, 1),
        (3, 7, 3, 'Caché', 'trois', NULL, 0);`,
    );
    show();
    await waitFor(() => expect(titles()).toEqual(["Premier", "Second"]));
    expect(screen.queryByRole("button", { name: "Singers" })).toBeNull();
    expect(document.querySelector('[aria-haspopup="listbox"]')).toBeNull();
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "See more Premier" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByRole("heading").textContent).toBe("Hymns");
    expect(within(dialog).getByTestId("lyrics").textContent).toBe("un");
  });
});
