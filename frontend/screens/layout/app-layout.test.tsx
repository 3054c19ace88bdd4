import { act, cleanup, render, screen, within } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { AppProviders } from "../../core/app/app-providers";
import { createQueryClient } from "../../core/app/query-client";
import { createAppRouter, type AppRouter } from "../../core/app/router";
import { initI18n } from "../../core/i18n/i18n";
import { appScreens } from "./screen-table";

let router: AppRouter | undefined;

beforeAll(() => {
  initI18n();
});

afterEach(() => {
  cleanup();
  router?.dispose();
  router = undefined;
  window.location.hash = "";
  document.body.innerHTML = "";
  vi.useRealTimers();
});

/** Starts the application at `hash` as the page shell would, and lets the splash run out. */
async function startAt(hash: string) {
  window.location.hash = hash;
  const loader = document.createElement("div");
  loader.id = "initial-loader";
  document.body.append(loader);

  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
  router = createAppRouter(appScreens);
  render(<AppProviders queryClient={createQueryClient()} router={router} />);
  expect(document.getElementById("initial-loader")).toBeNull();
  await act(() => vi.advanceTimersByTimeAsync(999));
  expect(screen.queryByRole("main")).toBeNull();
  await act(() => vi.advanceTimersByTimeAsync(1));
  vi.useRealTimers();
}

describe("application start and layout", () => {
  it("opens the landing page alone for /, after the splash", async () => {
    await startAt("#/");
    expect(await screen.findByRole("heading", { name: "Zevozad Tolmar" })).toBeTruthy();
    expect(window.location.hash).toBe("#/landing");
    expect(screen.queryByRole("navigation")).toBeNull();
  });

  it("keeps the layout and shows Not Found for a path outside the table", async () => {
    await startAt("#/nowhere");
    const main = await screen.findByRole("main");
    expect(within(main).getByText("Not Found").tagName).toBe("P");
    expect(screen.getAllByRole("navigation")).not.toHaveLength(0);
  });

  it("finds a screen whatever the case of its path, and marks it in the navigation", async () => {
    await startAt("#/SERMONS");
    const main = await screen.findByRole("main");
    expect(await within(main).findByRole("heading", { name: "Sermons" })).toBeTruthy();
    const current = screen
      .getAllByRole("link", { current: "page" })
      .map((link) => link.getAttribute("href"));
    expect(current).toEqual(["#/sermons", "#/sermons"]);
  });
});
