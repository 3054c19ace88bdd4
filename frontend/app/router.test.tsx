import { act, cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createMemoryRouter, Outlet, RouterProvider } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { rememberComponentStack } from "./component-stacks";
import { routePathOf } from "../shared/lib/routes/route-paths";
import { appRoutes, createAppRouter, type ScreenTable } from "./router";

function Layout() {
  return (
    <div data-testid="layout">
      <Outlet />
    </div>
  );
}

function screenTable(renderFailure?: string) {
  const loads: string[] = [];
  const lazy = (name: string) => async () => {
    loads.push(name);
    return {
      default: () => {
        if (renderFailure === name) throw new Error(`${name} failed to render`);
        return <h1>{name} screen</h1>;
      },
    };
  };
  const table: ScreenTable = {
    layout: async () => ({ default: Layout }),
    landing: () => <h1>landing screen</h1>,
    screens: {
      "/sermons": lazy("sermons"),
      "/hymns": lazy("hymns"),
      "/photos": lazy("photos"),
      "/videos": lazy("videos"),
      "/biographies": lazy("biographies"),
      "/assemblees": lazy("assemblees"),
    },
  };
  return { table, loads };
}

function renderAt(path: string, table: ScreenTable) {
  const router = createMemoryRouter(appRoutes(table), { initialEntries: [path] });
  render(<RouterProvider router={router} onError={rememberComponentStack} />);
  return router;
}

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => undefined);
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe("route table", () => {
  it("redirects / to the landing page before anything of the index renders", async () => {
    const router = renderAt("/", screenTable().table);
    expect(await screen.findByText("landing screen")).toBeTruthy();
    expect(router.state.location.pathname).toBe("/landing");
  });

  it.each([["/nothing-here"], ["/sermons/extra"], ["/landingx"]])(
    "shows Not Found inside the layout for %s",
    async (path) => {
      renderAt(path, screenTable().table);
      const notFound = await screen.findByText("Not Found");
      expect(notFound.tagName).toBe("P");
      expect(screen.getByTestId("layout").contains(notFound)).toBe(true);
    },
  );

  it.each([
    ["/SERMONS", "sermons screen"],
    ["/Hymns", "hymns screen"],
    ["/assemBLEES", "assemblees screen"],
    ["/LANDING", "landing screen"],
    ["/videos/", "videos screen"],
  ])("matches %s without regard to case", async (path, text) => {
    renderAt(path, screenTable().table);
    expect(await screen.findByText(text)).toBeTruthy();
  });

  it("loads a separate screen only on its first visit, and only once", async () => {
    const { table, loads } = screenTable();
    const router = renderAt("/landing", table);
    await screen.findByText("landing screen");
    expect(loads).toEqual([]);

    await act(() => router.navigate("/photos"));
    await screen.findByText("photos screen");
    await act(() => router.navigate("/landing"));
    await act(() => router.navigate("/Photos"));
    await screen.findByText("photos screen");
    expect(loads).toEqual(["photos"]);
  });

  it("replaces a failed screen with the error screen, whose Home Page leads to the landing page", async () => {
    renderAt("/hymns", screenTable("hymns").table);
    expect((await screen.findByRole("heading")).textContent).toBe(
      "An error occurred in the application.",
    );
    expect(screen.getByText("hymns failed to render")).toBeTruthy();
    // The screen parts in which it arose, once React has reported them.
    expect((await screen.findByText(/at Layout/)).tagName).toBe("PRE");

    await userEvent.setup().click(screen.getByRole("button", { name: "Home Page" }));
    expect(await screen.findByText("landing screen")).toBeTruthy();
  });

  it("renders the failed screen again on Retry", async () => {
    const { table } = screenTable();
    let broken = true;
    table.screens["/photos"] = async () => ({
      default: () => {
        if (broken) throw new Error("photos failed once");
        return <h1>photos screen</h1>;
      },
    });
    renderAt("/photos", table);
    await screen.findByText("photos failed once");
    broken = false;
    await userEvent.setup().click(screen.getByRole("button", { name: "Retry" }));
    expect(await screen.findByText("photos screen")).toBeTruthy();
  });

  it("loads a screen module again on Retry after its first load failed", async () => {
    const { table } = screenTable();
    let attempts = 0;
    table.screens["/videos"] = async () => {
      attempts += 1;
      if (attempts === 1) throw new TypeError("Failed to load module script");
      return { default: () => <h1>videos screen</h1> };
    };
    renderAt("/videos", table);
    expect((await screen.findByRole("heading")).textContent).toBe("A system error has occurred.");
    await userEvent.setup().click(screen.getByRole("button", { name: "Retry" }));
    expect(await screen.findByText("videos screen")).toBeTruthy();
  });

  it("routes through the address's hash", async () => {
    window.location.hash = "#/Videos";
    const router = createAppRouter(screenTable().table);
    render(<RouterProvider router={router} />);
    expect(await screen.findByText("videos screen")).toBeTruthy();
    router.dispose();
    window.location.hash = "";
  });
});

describe("routePathOf", () => {
  it.each([
    ["/landing", "/landing"],
    ["/Landing/", "/landing"],
    ["/SERMONS", "/sermons"],
    ["/", undefined],
    ["/sermons/1", undefined],
    ["/unknown", undefined],
  ])("%s → %s", (path, route) => {
    expect(routePathOf(path)).toBe(route);
  });
});
