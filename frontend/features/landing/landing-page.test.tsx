import { act, cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createMemoryRouter, RouterProvider } from "react-router";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { SermonProvider, useSermon } from "../../shared/lib/reading/sermon-provider";
import { installNodeTransport } from "../../shared/lib/bridge/testing/test-bridge";
import { i18n, initI18n, loadCatalogue } from "../../shared/lib/i18n/i18n";
import { LanguageProvider, useLanguage } from "../../shared/lib/i18n/language-context";
import { settings } from "../../shared/lib/settings/app-settings";
import { readingSet } from "../../shared/lib/user-store/client";
import { LandingPage } from "./landing-page";

const bridge = installNodeTransport();

beforeAll(() => {
  initI18n();
});

afterEach(async () => {
  cleanup();
  localStorage.clear();
  await i18n.changeLanguage("en");
  vi.restoreAllMocks();
});

// What the sermon screen would start from after the choice.
function SermonsProbe() {
  const { lng, webTranslation, langName } = useLanguage();
  const { number, verseNumber } = useSermon();
  return (
    <p data-testid="sermons">
      {JSON.stringify({ lng, webTranslation, langName, number, verseNumber })}
    </p>
  );
}

/** The landing page as the application shows it, where the sermon screen was left at 12, verse 7. */
function renderLanding() {
  const router = createMemoryRouter(
    [
      { path: "/landing", Component: LandingPage },
      { path: "/sermons", Component: SermonsProbe },
    ],
    { initialEntries: ["/landing"] },
  );
  render(
    <LanguageProvider>
      <SermonProvider number="12" verseNumber="7" search="">
        <RouterProvider router={router} />
      </SermonProvider>
    </LanguageProvider>,
  );
  return router;
}

const openedLinks = () =>
  bridge()
    .callsOf("plugin:shell|open")
    .map((call) => call.args.path);

describe("landing page", () => {
  it("offers the eight flags in order, each named by its language", () => {
    renderLanding();
    const flags = within(screen.getByRole("list")).getAllByRole("button");
    expect(flags.map((flag) => flag.getAttribute("aria-label"))).toEqual([
      "English",
      "Français",
      "Español",
      "Português",
      "中文",
      "हिन्दी",
      "العربية",
      "فارسی",
    ]);
    // Named on hover by a label of the page, which goes with it: the desktop's tooltip of a
    // title would stay over the next screen after the click.
    expect(flags.filter((flag) => flag.hasAttribute("title"))).toEqual([]);
    expect(flags.map((flag) => flag.textContent)).toEqual(
      flags.map((flag) => flag.getAttribute("aria-label")),
    );
    const chinese = flags[4]!.querySelector("img");
    expect([chinese?.getAttribute("src"), chinese?.getAttribute("alt")]).toEqual([
      "/images/drapeau/cn.jpg",
      "cn-zh",
    ]);
  });

  it.each([
    ["中文", { name: "中文", lang: "cn-zh", tr: "zh" }],
    ["Français", { name: "Français", lang: "fr-fr", tr: "fr" }],
    ["فارسی", { name: "فارسی", lang: "ir-fa", tr: "fa" }],
  ])("choosing %s stores it, starts the sermons again and opens them", async (name, stored) => {
    const router = renderLanding();
    await userEvent.setup().click(screen.getByRole("button", { name }));

    expect(router.state.location.pathname).toBe("/sermons");
    expect(JSON.parse(localStorage.getItem("defauttLangue") ?? "null")).toEqual(stored);
    expect(JSON.parse(screen.getByTestId("sermons").textContent ?? "")).toEqual({
      lng: stored.lang,
      webTranslation: stored.tr,
      langName: stored.name,
      number: "1",
      verseNumber: "",
    });
    expect(i18n.language).toBe(stored.tr);
  });

  it("follows the chosen language at once, except the reference and the version", async () => {
    localStorage.setItem(
      "defauttLangue",
      JSON.stringify({ name: "Français", lang: "fr-fr", tr: "fr" }),
    );
    renderLanding();
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Prophète Tolmar v1.1.3");
    expect(screen.getByRole("heading", { name: "Des miracles et guérisons" })).toBeTruthy();
    expect(screen.getByText("DU PROPHÈTE TOLMAR AURENT")).toBeTruthy();
    expect(screen.getByText("CONFIRMANT SON MESSAGE")).toBeTruthy();
    expect(screen.getByText("Cliquez sur votre langue (Drapeau)")).toBeTruthy();
    expect(screen.getByText(/^"Ma parole et ma prédication/)).toBeTruthy();
    expect(screen.getByText("1Cor 2:4, 1Cor 4:20")).toBeTruthy();
    expect(screen.getByRole("link", { name: "Prédications" })).toBeTruthy();
    expect(screen.getByRole("button", { name: "Cliquez ici" })).toBeTruthy();
    expect(screen.getAllByText("Politique de confidentialité")).toHaveLength(2);

    // The sermons link works from any language.
    await userEvent.setup().click(screen.getByRole("link", { name: "Prédications" }));
    expect(screen.getByTestId("sermons")).toBeTruthy();
  });

  it.each([
    ["pointed at", (flag: HTMLElement) => userEvent.hover(flag)],
    ["reached with the keyboard", (flag: HTMLElement) => act(() => flag.focus())],
  ])("loads a flag's texts when it is %s, before it is chosen", async (_how, reach) => {
    // As at a start in another language: Spanish not loaded yet.
    i18n.removeResourceBundle("es", "translation");
    try {
      renderLanding();
      await reach(screen.getByRole("button", { name: "Español" }));
      await waitFor(() => expect(i18n.hasResourceBundle("es", "translation")).toBe(true));
    } finally {
      await loadCatalogue("es");
    }
  });

  it("changes every text when the language changes while it is shown", async () => {
    renderLanding();
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Zevozad Tolmar v1.1.3");
    expect(
      screen.getByText(
        '"My word and preaching did not consist of persuasive words of wisdom, but in demonstration of the Spirit and of power."',
      ),
    ).toBeTruthy();

    await i18n.changeLanguage("fr");
    expect(await screen.findByText("Des miracles et guérisons")).toBeTruthy();
    expect(screen.getByText("Pour envoyer cette App à tous ceux que vous aimez")).toBeTruthy();
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Prophète Tolmar v1.1.3");
  });

  it("opens the English download page in every language, and the privacy page", async () => {
    localStorage.setItem(
      "defauttLangue",
      JSON.stringify({ name: "中文", lang: "cn-zh", tr: "zh" }),
    );
    vi.spyOn(window, "open").mockReturnValue(null);
    renderLanding();
    const { website, privacyUrl, contactEmail } = settings();
    const user = userEvent.setup();

    const share = screen.getByText(i18n.t("home.share_button_title"));
    await user.click(share);
    const privacy = screen.getAllByText(i18n.t("home.confidentiality_clause"));
    for (const element of privacy) await user.click(element);

    expect(openedLinks()).toEqual([`${website}/en-en/download`, privacyUrl, privacyUrl]);
    expect(screen.getByText(contactEmail)).toBeTruthy();
  });

  it("offers to go on with the sermon read last in the chosen language, asking for no verse", async () => {
    renderLanding();
    // Nothing read yet in English: nothing offered.
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(screen.queryByRole("button", { name: /^Continue/ })).toBeNull();
    cleanup();

    await readingSet("en-en", 4, 2);
    await readingSet("fr-fr", 9, 3);
    await readingSet("en-en", 12, 8);
    renderLanding();
    await userEvent.click(await screen.findByRole("button", { name: "Continue: Tl.12, verse 8" }));
    expect(JSON.parse(screen.getByTestId("sermons").textContent ?? "")).toMatchObject({
      number: "12",
      verseNumber: "",
    });
  });
});
