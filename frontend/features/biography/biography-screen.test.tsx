// The biography screen through the test double of the host: the sample English and French
// databases, and small databases for the empty, bare and failing cases.
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, render, screen, waitFor, within } from "@testing-library/react";
import { useEffect } from "react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { SermonProvider } from "../../shared/lib/reading/sermon-provider";
import { TextSizeProvider } from "../../shared/lib/settings/text-size";
import { languageDatabase } from "../../shared/lib/bridge/testing/fixture-databases";
import {
  installSampleDatabases,
  sampleDatabasesBuilt,
} from "../../shared/lib/bridge/testing/sample-databases";
import { installNodeTransport } from "../../shared/lib/bridge/testing/test-bridge";
import { initI18n } from "../../shared/lib/i18n/i18n";
import { LANGUAGE_STORAGE_KEY } from "../../shared/lib/i18n/language";
import { LanguageProvider, useLanguage } from "../../shared/lib/i18n/language-context";
import BiographyScreen, { PORTRAIT } from "./biography-screen";

const transport = installNodeTransport();
let language: ReturnType<typeof useLanguage>;

beforeEach(() => {
  if (!sampleDatabasesBuilt()) throw new Error("build the sample databases first (make resources)");
  initI18n();
  installSampleDatabases(transport());
  localStorage.setItem(
    LANGUAGE_STORAGE_KEY,
    JSON.stringify({ name: "English", lang: "en-en", tr: "en" }),
  );
});

afterEach(() => {
  cleanup();
  localStorage.clear();
  delete (window as { __biographyRan?: unknown }).__biographyRan;
});

function Probe() {
  const lang = useLanguage();
  useEffect(() => {
    language = lang;
  });
  return null;
}

function show(fontSize = 16) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return render(
    <LanguageProvider>
      <QueryClientProvider client={client}>
        <TextSizeProvider initial={fontSize}>
          <SermonProvider number="1" verseNumber="" search="">
            <BiographyScreen />
            <Probe />
          </SermonProvider>
        </TextSizeProvider>
      </QueryClientProvider>
    </LanguageProvider>,
  );
}

const region = () => screen.getByRole("region", { name: /Biography|Biographie/ });

describe("the biography screen", () => {
  it("shows the portrait and the English text in the text size, without its script or handler; French after a switch", async () => {
    show(20);
    const text = await screen.findByTestId("biography-text");
    expect(within(text).getByRole("heading", { level: 1 }).textContent).toBe(
      "Zevozad Tolmar Aurent",
    );
    expect(within(text).getAllByRole("heading", { level: 2 })[0]!.textContent).toBe("Early years");
    expect(text.textContent).toContain("His letters are kept by the assemblies.");
    expect(text.querySelector("script, img, [onerror]")).toBeNull();
    expect((window as { __biographyRan?: unknown }).__biographyRan).toBeUndefined();
    expect((text.parentElement as HTMLElement).style.fontSize).toBe("20px");
    const portrait = region().querySelector("img")!;
    expect([portrait.getAttribute("src"), portrait.width, portrait.height]).toEqual([
      PORTRAIT,
      200,
      200,
    ]);

    act(() => language.setDefaultLangue({ name: "Français", lang: "fr-fr", translation: "fr" }));
    await waitFor(() =>
      expect(screen.getByTestId("biography-text").textContent).toContain("Les années de jeunesse"),
    );
  });

  it.each([
    {
      name: "a row without description shows the portrait alone",
      rows: "INSERT INTO biographies (id, description) VALUES (1, NULL);",
      above: "",
      loader: undefined,
      portrait: true,
    },
    {
      name: "an empty table leaves the loader on the failure text, nothing above it",
      rows: "",
      above: "",
      loader: "is not available at the moment",
      portrait: false,
    },
    {
      name: "a failed query says so above the loader and in it",
      rows: "DROP TABLE biographies;",
      above: "is not available at the moment",
      loader: "is not available at the moment",
      portrait: false,
    },
  ])("$name", async ({ rows, above, loader, portrait }) => {
    languageDatabase(transport(), "en", rows);
    show();
    await waitFor(() => expect(screen.queryByText("Loading, please wait...")).toBeNull());
    const status = screen.queryByRole("status");
    expect(status?.querySelector("p")?.textContent).toBe(loader);
    const before = region().querySelector(":scope > p")?.textContent ?? "";
    expect(before).toBe(above);
    expect(region().querySelector("img") !== null).toBe(portrait);
    expect(screen.queryByTestId("biography-text")).toBeNull();
  });

  it("says it is loading above the loader and in it while the query runs", () => {
    show();
    expect(region().querySelector(":scope > p")?.textContent).toBe("Loading, please wait...");
    expect(screen.getByRole("status").querySelector("p")?.textContent).toBe(
      "Loading, please wait...",
    );
  });
});
