// The application as it starts: routes, both navigations, verse search, sidebar, header tools and
// user block, through the real providers and router. Over 300 lines: the cases of one whole (the
// frame around every screen), which share one start-up.
import { act, cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { AppProviders } from "./providers/app-providers";
import { appQueryClient } from "../shared/lib/queries/query-client";
import { createAppRouter, type AppRouter } from "./router";
import { startLocalServer, type LocalServer } from "../shared/lib/bridge/testing/local-http-server";
import {
  clearContentApiBase,
  installNodeTransport,
  setContentApiBase,
} from "../shared/lib/bridge/testing/test-bridge";
import { initI18n } from "../shared/lib/i18n/i18n";
import { settings } from "../shared/lib/settings/app-settings";
import { appScreens } from "./screen-table";
import { simulateWindowWidth, type WindowWidth } from "../shared/lib/testing/window-width";

const bridge = installNodeTransport();
let router: AppRouter | undefined;
let windowWidth: WindowWidth | undefined;
let contentService: LocalServer;

beforeAll(async () => {
  initI18n();
  // The frame's background refresh asks the content service; here it finds nothing new.
  contentService = await startLocalServer((_req, res) => {
    res.statusCode = 404;
    res.end();
  });
});

afterAll(async () => {
  await contentService.close();
});

afterEach(() => {
  cleanup();
  router?.dispose();
  router = undefined;
  windowWidth?.restore();
  windowWidth = undefined;
  clearContentApiBase();
  window.location.hash = "";
  document.body.innerHTML = "";
  document.documentElement.classList.remove("dark");
  localStorage.clear();
  appQueryClient().clear();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

/** Starts the application at `hash` as the page shell would, and lets the splash run out. */
async function startAt(hash: string, width = 1280) {
  setContentApiBase(contentService.url);
  windowWidth = simulateWindowWidth(width);
  window.location.hash = hash;
  const loader = document.createElement("div");
  loader.id = "initial-loader";
  document.body.append(loader);

  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
  router = createAppRouter(appScreens);
  render(<AppProviders router={router} />);
  expect(document.getElementById("initial-loader")).toBeNull();
  await act(() => vi.advanceTimersByTimeAsync(999));
  expect(screen.queryByRole("main")).toBeNull();
  await act(() => vi.advanceTimersByTimeAsync(1));
  vi.useRealTimers();
}

/** The screen shown in the content area: a placeholder's heading, or the reader's named region. */
async function screenHeading(name: string) {
  const main = await screen.findByRole("main");
  return waitFor(
    () =>
      within(main).queryByRole("heading", { name }) ?? within(main).getByRole("region", { name }),
  );
}

const railNavigation = () => screen.getByRole("navigation", { name: "Menu" });
const headerNavigation = () => screen.getByRole("navigation", { name: "Zevozad Tolmar" });

describe("application start and routes", () => {
  it("opens the landing page alone for /, after the splash", async () => {
    await startAt("#/");
    expect(await screen.findByRole("heading", { name: "Zevozad Tolmar v1.1.3" })).toBeTruthy();
    expect(window.location.hash).toBe("#/landing");
    expect(screen.queryByRole("navigation")).toBeNull();
    expect(screen.queryByTestId("sidebar")).toBeNull();
    expect(screen.queryByRole("button", { name: "Menu" })).toBeNull();
  });

  it("keeps the layout and shows Not Found for a path outside the table", async () => {
    await startAt("#/nowhere");
    const main = await screen.findByRole("main");
    expect(within(main).getByText("Not Found").tagName).toBe("P");
    expect(railNavigation()).toBeTruthy();
    expect(headerNavigation()).toBeTruthy();
  });

  it("finds a screen whatever the case of its path, and marks it in both navigations", async () => {
    await startAt("#/SERMONS");
    expect(await screenHeading("Sermons")).toBeTruthy();
    const current = screen
      .getAllByRole("link", { current: "page" })
      .map((link) => link.getAttribute("href"));
    expect(current).toEqual(["#/sermons", "#/sermons"]);
  });
});

describe("navigation", () => {
  const items = [
    ["Home", "#/landing"],
    ["Biography", "#/biographies"],
    ["Sermons", "#/sermons"],
    ["Assemblies", "#/assemblees"],
    ["Hymns", "#/hymns"],
    ["Photos", "#/photos"],
    ["Videos", "#/videos"],
  ];

  it("lists the seven screens in order, in the rail and in the header", async () => {
    await startAt("#/photos");
    await screenHeading("Photos");
    for (const nav of [railNavigation(), headerNavigation()]) {
      const links = within(nav).getAllByRole("link");
      expect(links.map((link) => [link.textContent, link.getAttribute("href")])).toEqual(items);
    }
  });

  it.each(items.filter(([, href]) => href !== "#/landing"))(
    "goes to %s from the rail and expands a collapsed sidebar",
    async (name, href) => {
      const start = href === "#/videos" ? "#/photos" : "#/videos";
      await startAt(start);
      await screenHeading(start === "#/photos" ? "Photos" : "Videos");
      const user = userEvent.setup();
      await user.click(screen.getByRole("button", { name: "Menu" }));
      expect(screen.getByTestId("sidebar").dataset.state).toBe("collapsed");

      await user.click(within(railNavigation()).getByRole("link", { name }));
      expect(await screenHeading(name)).toBeTruthy();
      expect(window.location.hash).toBe(href);
      expect(screen.getByTestId("sidebar").dataset.state).toBe("expanded");
      expect(within(headerNavigation()).getByRole("link", { current: "page" }).textContent).toBe(
        name,
      );
    },
  );

  it("leaves the frame for the landing page from Home", async () => {
    await startAt("#/hymns");
    await screenHeading("Hymns");
    await userEvent.setup().click(within(headerNavigation()).getByRole("link", { name: "Home" }));
    expect(await screen.findByRole("heading", { name: "Zevozad Tolmar v1.1.3" })).toBeTruthy();
    expect(screen.queryByTestId("sidebar")).toBeNull();
  });

  it("leads from the language's flag in the rail to the sermons", async () => {
    localStorage.setItem(
      "defauttLangue",
      JSON.stringify({ name: "Français", lang: "fr-fr", tr: "fr" }),
    );
    await startAt("#/photos");
    await screenHeading("Photos");
    const home = screen.getByRole("link", { name: "Prophète Tolmar Français" });
    expect(home.querySelector("img")?.getAttribute("src")).toBe("/images/drapeau/fr.jpg");
    await userEvent.setup().click(home);
    expect(await screenHeading("Prédications")).toBeTruthy();
  });
});

describe("verse search", () => {
  it("keeps its text while closed, across a visit to the landing page", async () => {
    await startAt("#/hymns");
    await screenHeading("Hymns");
    const user = userEvent.setup();
    const open = () =>
      user.click(within(screen.getByRole("banner")).getByRole("button", { name: "Search" }));
    await open();
    // The dialog's module loads on the first opening.
    await user.type(within(await screen.findByRole("dialog")).getByRole("searchbox"), "foi");
    await user.click(within(screen.getByRole("dialog")).getByRole("button", { name: "Close" }));
    expect(screen.queryByRole("dialog")).toBeNull();

    await user.click(within(headerNavigation()).getByRole("link", { name: "Home" }));
    expect(await screen.findByRole("heading", { name: "Zevozad Tolmar v1.1.3" })).toBeTruthy();
    await act(() => router!.navigate("/hymns"));
    await screenHeading("Hymns");
    await open();
    const field = within(screen.getByRole("dialog")).getByRole("searchbox") as HTMLInputElement;
    expect(field.value).toBe("foi");
  });

  it("opens with Ctrl+F, Ctrl+K and Cmd+K, and gives the focus back on Escape; not on the landing page", async () => {
    await startAt("#/hymns");
    await screenHeading("Hymns");
    const user = userEvent.setup();
    const theme = screen.getByRole("button", { name: "Toggle theme" });
    for (const keys of ["{Control>}f{/Control}", "{Control>}k{/Control}", "{Meta>}k{/Meta}"]) {
      theme.focus();
      await user.keyboard(keys);
      const dialog = await screen.findByRole("dialog", { name: "Search" });
      expect(document.activeElement, keys).toBe(within(dialog).getByRole("searchbox"));
      await user.keyboard("{Escape}");
      await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
      await waitFor(() => expect(document.activeElement, keys).toBe(theme));
    }

    await user.click(within(headerNavigation()).getByRole("link", { name: "Home" }));
    expect(await screen.findByRole("heading", { name: "Zevozad Tolmar v1.1.3" })).toBeTruthy();
    await user.keyboard("{Control>}k{/Control}");
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});

describe("skip links", () => {
  it("are the first Tab stop, and lead past the sidebar and the header to the content", async () => {
    await startAt("#/photos");
    await screenHeading("Photos");
    const user = userEvent.setup();
    await user.tab();
    expect(document.activeElement?.textContent).toBe("Skip to content");
    await user.keyboard("{Enter}");
    expect(document.activeElement).toBe(screen.getByRole("main"));
    expect(window.location.hash).toBe("#/photos");
    // The player's link only while the player is shown.
    expect(screen.queryByText("Skip to player")).toBeNull();
  });
});

describe("sidebar", () => {
  it("collapses to the icon rail and expands again with the toggle, Ctrl+B and Cmd+B", async () => {
    await startAt("#/sermons");
    await screenHeading("Sermons");
    const user = userEvent.setup();
    const sidebar = screen.getByTestId("sidebar");
    const panel = screen.getByTestId("sidebar-panel");
    const toggle = screen.getByRole("button", { name: "Menu" });
    expect(sidebar.dataset.state).toBe("expanded");
    expect(sidebar.style.width).toBe("350px");
    expect(panel.hidden).toBe(false);
    expect(toggle.getAttribute("aria-expanded")).toBe("true");

    await user.click(toggle);
    expect(sidebar.dataset.state).toBe("collapsed");
    expect(panel.hidden).toBe(true);
    // The panel stays mounted, so what it holds keeps its state.
    expect(screen.getByTestId("sidebar-panel")).toBe(panel);
    expect(toggle.getAttribute("aria-expanded")).toBe("false");

    await user.keyboard("{Control>}b{/Control}");
    expect(sidebar.dataset.state).toBe("expanded");
    await user.keyboard("{Meta>}b{/Meta}");
    expect(sidebar.dataset.state).toBe("collapsed");
    // B alone, or with another modifier, does nothing.
    await user.keyboard("b{Alt>}b{/Alt}");
    expect(sidebar.dataset.state).toBe("collapsed");

    // Hidden with the focus in the navigator's field, the panel hands the focus to the toggle.
    await user.keyboard("{Control>}b{/Control}");
    within(panel).getByRole("searchbox").focus();
    await user.keyboard("{Control>}b{/Control}");
    expect(sidebar.dataset.state).toBe("collapsed");
    expect(document.activeElement).toBe(toggle);
  });

  it("is an overlay sheet under 768 px, opened by the toggle and by Ctrl+B", async () => {
    await startAt("#/photos", 700);
    await screenHeading("Photos");
    const user = userEvent.setup();
    expect(screen.queryByTestId("sidebar")).toBeNull();
    expect(screen.queryByTestId("sheet")).toBeNull();
    // The header's links make way for the tools in a narrow window.
    expect(headerNavigation().className).toContain("hidden");

    await user.click(screen.getByRole("button", { name: "Menu" }));
    const sheet = await screen.findByRole("dialog", { name: "Menu" });
    expect(within(sheet).getByRole("link", { name: "Videos" }).textContent).toBe("Videos");
    // Escape closes it and gives the focus back to the toggle.
    await user.keyboard("{Escape}");
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    await waitFor(() =>
      expect(document.activeElement).toBe(screen.getByRole("button", { name: "Menu" })),
    );
    await user.click(screen.getByRole("button", { name: "Menu" }));
    await screen.findByRole("dialog", { name: "Menu" });

    await user.keyboard("{Control>}b{/Control}");
    expect(screen.queryByRole("dialog")).toBeNull();
    await user.keyboard("{Control>}b{/Control}");
    const reopened = await screen.findByRole("dialog", { name: "Menu" });

    // Following an entry closes the sheet over the new screen.
    await user.click(within(reopened).getByRole("link", { name: "Videos" }));
    expect(await screenHeading("Videos")).toBeTruthy();
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("moves between the sheet and the side column as the window is resized", async () => {
    await startAt("#/photos", 1280);
    await screenHeading("Photos");
    expect(screen.getByTestId("sidebar")).toBeTruthy();
    act(() => windowWidth?.resize(767));
    expect(screen.queryByTestId("sidebar")).toBeNull();
    act(() => windowWidth?.resize(768));
    expect(screen.getByTestId("sidebar").dataset.state).toBe("expanded");
  });
});

describe("header tools", () => {
  it("offers its own tools between the downloads menu and the language menu", async () => {
    await startAt("#/photos");
    await screenHeading("Photos");
    const names = within(screen.getByRole("banner"))
      .getAllByRole("button")
      .map((button) => button.getAttribute("aria-label") ?? button.textContent);
    const search = names.indexOf("Search");
    expect(search).toBeGreaterThan(0);
    expect(names.slice(search, search + 3)).toEqual(["Search", "Menu", "Toggle theme"]);
    // The language menu's trigger closes the row.
    expect(names.length).toBeGreaterThan(search + 3);
  });

  it("names the sidebar and theme toggles in the language in force", async () => {
    localStorage.setItem(
      "defauttLangue",
      JSON.stringify({ name: "Español", lang: "es-es", tr: "es" }),
    );
    await startAt("#/photos");
    await screenHeading("Fotos");
    const banner = within(screen.getByRole("banner"));
    const sidebar = banner.getByRole("button", { name: "Menú" });
    expect(sidebar.getAttribute("title")).toBe("Menú (Ctrl+B)");
    const theme = banner.getByRole("button", { name: "Cambiar tema" });
    expect(theme.getAttribute("title")).toBe("Cambiar tema");
  });

  it("switches the theme, stores it, and shows the way back", async () => {
    await startAt("#/photos");
    await screenHeading("Photos");
    const user = userEvent.setup();
    const toggle = screen.getByRole("button", { name: "Toggle theme" });
    expect(toggle.querySelector(".lucide-moon")).not.toBeNull();

    await user.click(toggle);
    expect(document.documentElement.classList.contains("dark")).toBe(true);
    expect(localStorage.getItem("theme")).toBe("dark");
    expect(toggle.querySelector(".lucide-sun")).not.toBeNull();

    await user.click(toggle);
    expect(document.documentElement.classList.contains("dark")).toBe(false);
    expect(localStorage.getItem("theme")).toBe("light");
  });

  it("starts in the stored dark theme", async () => {
    localStorage.setItem("theme", "dark");
    await startAt("#/photos");
    await screenHeading("Photos");
    expect(document.documentElement.classList.contains("dark")).toBe(true);
    expect(
      screen.getByRole("button", { name: "Toggle theme" }).querySelector(".lucide-sun"),
    ).not.toBeNull();
  });
});

describe("user block", () => {
  it("opens the publisher's menu, whose links go to the desktop's opener", async () => {
    // The test bridge has no URL opener, so the links fall back to a new window.
    vi.spyOn(window, "open").mockReturnValue(null);
    await startAt("#/photos");
    await screenHeading("Photos");
    const { website, contactEmail } = settings();
    const user = userEvent.setup();
    const trigger = screen.getByRole("button", { name: "Zevozad Tolmar prophettolmar.org" });

    await user.click(trigger);
    const menu = await screen.findByRole("menu");
    const entries = within(menu).getAllByRole("menuitem");
    expect(entries.map((entry) => entry.textContent)).toEqual([
      "CNZevozad Tolmarprophettolmar.org",
      contactEmail,
      "prophettolmar.org",
    ]);

    await user.click(within(menu).getByRole("menuitem", { name: contactEmail }));
    expect(screen.queryByRole("menu")).toBeNull();
    await user.click(trigger);
    await user.click(within(await screen.findByRole("menu")).getAllByRole("menuitem")[2]!);
    expect(
      bridge()
        .callsOf("plugin:shell|open")
        .map((call) => call.args.path),
    ).toEqual([`mailto:${contactEmail}`, website]);
  });
});
