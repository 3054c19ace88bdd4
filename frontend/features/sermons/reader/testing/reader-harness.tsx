// The reader on the sample French database, through the test double of the host, for the tests
// of the reader and of its verse links. jsdom lays nothing out: scrolling is recorded, not seen,
// and media playback is stubbed.
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen } from "@testing-library/react";
import path from "node:path";
import { useEffect } from "react";
import { afterEach, beforeEach, vi } from "vitest";
import { AudioPlayerProvider } from "../../../../shared/lib/player/audio-player-provider";
import {
  useAudioPlayer,
  type AudioPlayerState,
} from "../../../../shared/lib/player/player-context";
import { SermonProvider, useSermon } from "../../../../shared/lib/reading/sermon-provider";
import { TextSizeProvider } from "../../../../shared/lib/settings/text-size";
import {
  installSampleDatabases,
  sampleDatabasesBuilt,
} from "../../../../shared/lib/bridge/testing/sample-databases";
import {
  clearContentApiBase,
  installNodeTransport,
} from "../../../../shared/lib/bridge/testing/test-bridge";
import { initI18n } from "../../../../shared/lib/i18n/i18n";
import { LANGUAGE_STORAGE_KEY } from "../../../../shared/lib/i18n/language";
import { LanguageProvider, useLanguage } from "../../../../shared/lib/i18n/language-context";
import { AlertHost } from "../../../../shared/ui/dialogs/alert-host";
import SermonReader from "../sermon-reader";

/** What the reader did and the state around it, as last rendered. */
export interface Seen {
  scrolled: { verse: string | null; block: unknown }[];
  scrolledToTop: number;
  player: AudioPlayerState;
  language: ReturnType<typeof useLanguage>;
  state: ReturnType<typeof useSermon>;
}

/** Installs the test double with the sample databases, French chosen; call at a file's top. */
export function installReader() {
  const transport = installNodeTransport();
  const seen = { scrolled: [], scrolledToTop: 0 } as unknown as Seen;

  beforeEach(() => {
    if (!sampleDatabasesBuilt())
      throw new Error("build the sample databases first (make resources)");
    initI18n();
    installSampleDatabases(transport());
    localStorage.setItem(
      LANGUAGE_STORAGE_KEY,
      JSON.stringify({ name: "Français", lang: "fr-fr", tr: "fr" }),
    );
    seen.scrolled = [];
    seen.scrolledToTop = 0;
    Element.prototype.scrollIntoView = function (this: Element, options?: unknown) {
      seen.scrolled.push({
        verse: this.getAttribute("data-verse"),
        block: (options as ScrollIntoViewOptions | undefined)?.block,
      });
    };
    vi.spyOn(window, "scrollTo").mockImplementation(() => void (seen.scrolledToTop += 1));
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
      seen.player = audio;
      seen.language = lang;
      seen.state = sermon;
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

  const frenchDatabase = () => path.join(transport().directory("AppData"), "fr/vigil9q4x_fr.db");
  return { transport, seen, show, frenchDatabase };
}

export const band = () => screen.findByTestId("reader-band");
export const verse = (n: number) => screen.getByRole("article", { name: `N° Verset ${n}` });
