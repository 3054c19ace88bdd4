// The sermon navigator against a real SQLite database and real files through the test bridge.
// Over 300 lines: one component's cases (list, filter, order, number and verse fields, keys, kept
// recordings), which share one database and one way of showing it.
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import {
  cleanup,
  configure,
  fireEvent,
  render,
  screen,
  waitFor,
  within,
} from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { useEffect } from "react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { AudioPlayerProvider } from "../../../shared/lib/player/audio-player-provider";
import { SermonProvider, useSermon } from "../../../shared/lib/reading/sermon-provider";
import { TextSizeProvider, useTextSize } from "../../../shared/lib/settings/text-size";
import { languageDatabase } from "../../../shared/lib/bridge/testing/fixture-databases";
import {
  startLocalServer,
  type LocalServer,
} from "../../../shared/lib/bridge/testing/local-http-server";
import { installNodeTransport } from "../../../shared/lib/bridge/testing/test-bridge";
import { initI18n } from "../../../shared/lib/i18n/i18n";
import { LanguageProvider } from "../../../shared/lib/i18n/language-context";
import { AlertHost } from "../../../shared/ui/dialogs/alert-host";
import { SermonNavigator } from "./sermon-navigator";

const transport = installNodeTransport();

// Sermon 2 has no verse 1 but a verse 4; sermon 3 has no audio; sermon 5 is inactive.
const SERMONS = `
  INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, is_active) VALUES
    (1, 1, 'Tl.1', 'La Foi', 'Le premier', '1965-01-03', 'https://media/1.mp3', 1),
    (2, 2, 'Tl.2', 'Espérance', NULL, '1965-02-07', 'https://media/2.mp3', 1),
    (3, 3, 'Tl.3', 'Amour de la foi', NULL, NULL, NULL, 1),
    (4, 12, 'Tl.12', 'Le Chemin', NULL, NULL, 'https://media/12.mp3', 1),
    (5, 5, 'Tl.5', 'Caché', NULL, NULL, NULL, 0);
  INSERT INTO verses (id, sermon_id, number, content) VALUES
    (10, 1, 1, 'a'), (20, 2, 4, 'b'), (40, 4, 1, 'c');`;

interface Seen {
  number: string[];
  verseNumber: string;
  search: string;
  fontSize: number;
  path: string;
}
let seen: Seen;

function Probe() {
  const state = useSermon();
  const { textSize } = useTextSize();
  const { pathname } = useLocation();
  useEffect(() => {
    if (seen.number.at(-1) !== state.number) seen.number.push(state.number);
    seen.verseNumber = state.verseNumber;
    seen.search = state.search;
    seen.fontSize = textSize;
    seen.path = pathname;
  });
  return null;
}

function show({ number = "1", at = "/hymns" } = {}) {
  seen = { number: [], verseNumber: "", search: "", fontSize: 0, path: "" };
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return render(
    <LanguageProvider>
      <QueryClientProvider client={client}>
        <AudioPlayerProvider>
          <TextSizeProvider initial={16}>
            <SermonProvider number={number} verseNumber="" search="x">
              <MemoryRouter initialEntries={[at]}>
                <Routes>
                  <Route path="*" element={<Probe />} />
                </Routes>
                <SermonNavigator />
              </MemoryRouter>
              <AlertHost />
            </SermonProvider>
          </TextSizeProvider>
        </AudioPlayerProvider>
      </QueryClientProvider>
    </LanguageProvider>,
  );
}

const items = () =>
  within(screen.getByRole("navigation"))
    .queryAllByRole("listitem")
    .map((li) => li.querySelector("button")?.textContent);
const field = (name: RegExp) => screen.getByRole("textbox", { name });
const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));

function keep(name: string) {
  const file = path.join(transport().directory("Download"), "Aurenttolmar/Sermons/en/en", name);
  mkdirSync(path.dirname(file), { recursive: true });
  writeFileSync(file, "mp3");
}

beforeAll(() => {
  initI18n();
  // The list is drawn in the background after its 300 ms pause: a shared machine needs more
  // than the default second.
  configure({ asyncUtilTimeout: 5000 });
});
beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe("sermon navigator", () => {
  it("lists the active sermons with their lines, reversed by the switch and narrowed by the filter", async () => {
    languageDatabase(transport(), "en", SERMONS);
    show();
    expect(screen.getByRole("status").textContent).toBe("Loading, please wait...");
    await waitFor(() => expect(items()).toHaveLength(4));
    expect(screen.queryByRole("status")).toBeNull();
    expect(items()).toEqual([
      "Tl.1 (Tl.1)1965-01-03La FoiLe premier",
      "Tl.2 (Tl.2)1965-02-07Espérance",
      "Tl.3 (Tl.3)Amour de la foi",
      "Tl.12 (Tl.12)Le Chemin",
    ]);
    // Only the sermons with audio carry the controls.
    expect(screen.getAllByRole("button", { name: /^Play / })).toHaveLength(3);

    const user = userEvent.setup();
    const order = screen.getByRole("switch", { name: "Sort ascending" });
    expect(order.getAttribute("aria-checked")).toBe("true");
    await user.click(order);
    expect(order.getAttribute("aria-checked")).toBe("false");
    await waitFor(() => expect(items()[0]).toContain("Le Chemin"));

    await user.type(screen.getByRole("searchbox", { name: "Search" }), "FOI");
    await waitFor(() => expect(items()).toHaveLength(2));
    expect(items()[0]).toContain("Amour de la foi");

    await user.clear(screen.getByRole("searchbox", { name: "Search" }));
    await user.type(screen.getByRole("searchbox", { name: "Search" }), "zzz");
    await waitFor(() => expect(items()).toHaveLength(0));
    // No rows is not a failure: no message.
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("passes the sermon number on only once typing pauses, without leaving the screen", async () => {
    languageDatabase(transport(), "en", SERMONS);
    show({ number: "3" });
    await waitFor(() => expect(items()).toHaveLength(4));
    const user = userEvent.setup();
    const number = field(/Sermon/);
    expect((number as HTMLInputElement).value).toBe("3");

    await user.clear(number);
    await user.type(number, "12");
    expect(seen.number).toEqual(["3"]);
    await waitFor(() => expect(seen.number).toEqual(["3", "12"]));
    // "1" alone never reached the shared state.
    await pause(350);
    expect(seen.number).toEqual(["3", "12"]);
    expect(seen.path).toBe("/hymns");

    // An emptied field is not passed on.
    await user.clear(number);
    await pause(350);
    expect(seen.number.at(-1)).toBe("12");

    await user.type(field(/Verse/), "7");
    await waitFor(() => expect(seen.verseNumber).toBe("7"));
    await user.clear(field(/Verse/));
    await waitFor(() => expect(seen.verseNumber).toBe(""));

    const size = screen.getByRole("slider", { name: /Text size/ });
    expect([size.getAttribute("min"), size.getAttribute("max")]).toEqual(["16", "60"]);
    fireEvent.change(size, { target: { value: "18" } });
    expect(seen.fontSize).toBe(18);
  });

  it.each([
    ["a number beyond the highest", "400", "", "Tolmar 400 is not available at the moment"],
    ["digits followed by text", "13b", "", "Tolmar 13b is not available at the moment"],
    ["a text that does not start with digits", "x13", "", undefined],
    // Four sermons are listed, but 12 is one of them.
    ["an existing number above the count", "12", "", undefined],
    ["an existing number while the filter hides every sermon", "12", "zzz", undefined],
    ["a missing number below the highest", "4", "", undefined],
  ])("checks %s", async (_case, typed, filter, message) => {
    languageDatabase(transport(), "en", SERMONS);
    show();
    await waitFor(() => expect(items()).toHaveLength(4));
    const user = userEvent.setup();
    if (filter) {
      await user.type(screen.getByRole("searchbox", { name: "Search" }), filter);
      await waitFor(() => expect(items()).toHaveLength(0));
    }
    await user.clear(field(/Sermon/));
    await user.type(field(/Sermon/), typed);
    if (message === undefined) {
      await pause(400);
      expect(screen.queryByRole("dialog")).toBeNull();
    } else {
      const dialog = await screen.findByRole("dialog");
      expect(within(dialog).getByRole("heading").textContent).toBe("Search not found!");
      expect(dialog.textContent).toContain(message);
      await user.click(within(dialog).getByRole("button", { name: "Close" }));
      expect(screen.queryByRole("dialog")).toBeNull();
    }
    // The text is passed on regardless; the reader reports it.
    await waitFor(() => expect(seen.number.at(-1)).toBe(typed));
  });

  it.each([
    ["with a verse 1", /^Tl\.1 \(/, "1", "1"],
    ["without a verse 1", /^Tl\.2 \(/, "2", ""],
  ])(
    "chooses a sermon %s: the verse at once, the number 300 ms later, then the reader",
    async (_case, title, number, verse) => {
      languageDatabase(transport(), "en", SERMONS);
      show({ number: "12" });
      await waitFor(() => expect(items()).toHaveLength(4));
      const user = userEvent.setup();
      await user.click(screen.getByRole("button", { name: title }));
      expect(seen.path).toBe("/sermons");
      expect(seen.verseNumber).toBe(verse);
      expect(seen.search).toBe("");
      expect(seen.number).toEqual(["12"]);
      expect((field(/Sermon/) as HTMLInputElement).value).toBe(number);
      expect((field(/Verse/) as HTMLInputElement).value).toBe(verse);
      await waitFor(() => expect(seen.number).toEqual(["12", number]));
      expect(screen.getByRole("button", { name: title }).getAttribute("aria-current")).toBe("true");
    },
  );

  it("names each sermon by its lines and walks the sermons with the arrow keys, past their audio", async () => {
    languageDatabase(transport(), "en", SERMONS);
    show();
    await waitFor(() => expect(items()).toHaveLength(4));
    const choices = within(screen.getByRole("navigation"))
      .getAllByRole("listitem")
      .map((li) => li.querySelector("button") as HTMLElement);
    expect(choices.map((b) => b.getAttribute("aria-label"))).toEqual([
      "Tl.1 (Tl.1), 1965-01-03, La Foi, Le premier",
      "Tl.2 (Tl.2), 1965-02-07, Espérance",
      "Tl.3 (Tl.3), Amour de la foi",
      "Tl.12 (Tl.12), Le Chemin",
    ]);
    const user = userEvent.setup();
    choices[0]!.focus();
    for (const [key, at] of [
      ["{ArrowDown}", 1],
      ["{ArrowDown}", 2],
      ["{ArrowUp}", 1],
      ["{End}", 3],
      ["{ArrowDown}", 3], // the last stays
      ["{Home}", 0],
      ["{ArrowUp}", 0], // so does the first
    ] as const) {
      await user.keyboard(key);
      expect(document.activeElement, key).toBe(choices[at]);
    }
    // Right goes to a sermon's audio controls; up and down keep the place in the row, left
    // goes back to the sermon.
    const rowButton = (at: number, name: RegExp) =>
      within(choices[at]!.closest("li")!).getByRole("button", { name });
    await user.keyboard("{ArrowRight}");
    expect(document.activeElement).toBe(rowButton(0, /^Play /));
    await user.keyboard("{ArrowDown}");
    expect(document.activeElement).toBe(rowButton(1, /^Play /));
    await user.keyboard("{ArrowLeft}");
    expect(document.activeElement).toBe(choices[1]);
    // The whole list is one Tab stop: the control used last.
    const list = within(screen.getByRole("navigation")).getAllByRole("listitem")[0]!.parentElement!;
    const stops = [...list.querySelectorAll<HTMLElement>("button")].filter((b) => b.tabIndex >= 0);
    expect(stops).toEqual([choices[1]]);
  });

  it("shows a change of the shared number in its field at once", async () => {
    languageDatabase(transport(), "en", SERMONS);
    function Elsewhere() {
      const { setNumber, setVerseNumber } = useSermon();
      return (
        <button
          type="button"
          onClick={() => {
            setNumber("2");
            setVerseNumber("5");
          }}
        >
          elsewhere
        </button>
      );
    }
    seen = { number: [], verseNumber: "", search: "", fontSize: 0, path: "" };
    render(
      <LanguageProvider>
        <QueryClientProvider client={new QueryClient()}>
          <AudioPlayerProvider>
            <TextSizeProvider initial={16}>
              <SermonProvider number="1" verseNumber="" search="">
                <MemoryRouter>
                  <SermonNavigator />
                  <Elsewhere />
                </MemoryRouter>
              </SermonProvider>
            </TextSizeProvider>
          </AudioPlayerProvider>
        </QueryClientProvider>
      </LanguageProvider>,
    );
    await userEvent.click(screen.getByRole("button", { name: "elsewhere" }));
    expect((field(/Sermon/) as HTMLInputElement).value).toBe("2");
    expect((field(/Verse/) as HTMLInputElement).value).toBe("5");
  });

  it.each([
    ["a sermon without title", "UPDATE sermons SET title = NULL WHERE id = 2", "sermon 2"],
    ["a sermon numbered 'abc'", "UPDATE sermons SET number = 'abc' WHERE id = 2", "sermon 2"],
    ["a sermon without chapter", "UPDATE sermons SET chapter = NULL WHERE id = 2", "sermon 2"],
  ])("lists the other sermons beside %s, naming it once", async (_case, change, row) => {
    languageDatabase(transport(), "en", `${SERMONS} ${change};`);
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    show();
    await waitFor(() => expect(items()).toHaveLength(3));
    expect(items().join()).not.toContain("Espérance");
    expect(screen.queryByRole("alert")).toBeNull();
    const user = userEvent.setup();
    await user.click(screen.getByRole("switch", { name: "Sort ascending" }));
    await waitFor(() => expect(items()[0]).toContain("Le Chemin"));
    const named = warn.mock.calls.filter(([m]) => String(m).startsWith(`${row} left out:`));
    expect(named).toHaveLength(1);
  });

  it("tells a failed list apart from an empty one", async () => {
    languageDatabase(
      transport(),
      "en",
      // The list's query joins the verses: without that table it fails.
      "INSERT INTO sermons (id, number, chapter, title) VALUES (1, 1, 'Tl.1', 'Un'); DROP TABLE verses;",
    );
    vi.spyOn(console, "error").mockImplementation(() => {});
    show();
    expect((await screen.findByRole("alert")).textContent).toBe(
      "There is currently no sermon available in: English",
    );
    expect(items()).toHaveLength(0);
    expect(screen.queryByRole("status")).toBeNull();
  });
});

describe("sermon navigator, kept recordings", () => {
  let server: LocalServer;
  beforeEach(async () => {
    server = await startLocalServer((_req, res) => {
      res.writeHead(200, { "Content-Length": "4096" });
      res.end(Buffer.alloc(4096));
    });
  });
  afterEach(async () => {
    await server.close();
  });

  const itemOf = (title: string) =>
    screen.getByRole("button", { name: new RegExp(`^Tl.*${title}`) }).closest("li") as HTMLElement;
  const downloadIcon = (title: string) =>
    within(itemOf(title))
      .getByRole("button", { name: "Download mp3" })
      .querySelector("svg")
      ?.getAttribute("class");

  it("finds the kept ones with one listing of the folder, and lists again after a download", async () => {
    languageDatabase(
      transport(),
      "en",
      SERMONS.replace("https://media/12.mp3", `${server.url}/12.mp3`),
    );
    keep("Tl2_Esperance.mp3");
    show();
    await waitFor(() => expect(downloadIcon("Espérance")).toContain("text-orange-500"));
    expect(downloadIcon("La Foi")).toContain("text-ocean");
    expect(downloadIcon("Le Chemin")).toContain("text-ocean");
    expect(transport().callsOf("plugin:fs|read_dir")).toHaveLength(1);
    // Only the folder was asked about, never each item's file.
    const fileChecks = transport()
      .callsOf("plugin:fs|exists")
      .map((c) => String(c.args.path))
      .filter((p) => p.startsWith("Aurenttolmar"));
    expect(fileChecks).toEqual(["Aurenttolmar/Sermons/en/en"]);

    const user = userEvent.setup();
    await user.click(within(itemOf("Le Chemin")).getByRole("button", { name: "Download mp3" }));
    await screen.findByText("Download complete! Please close the window!");
    await user.click(within(screen.getByRole("dialog")).getByRole("button", { name: "Close" }));
    await waitFor(() => expect(downloadIcon("Le Chemin")).toContain("text-orange-500"));
    expect(downloadIcon("La Foi")).toContain("text-ocean");
    // Listed again when the download started and when it finished.
    expect(transport().callsOf("plugin:fs|read_dir")).toHaveLength(3);
  });
});
