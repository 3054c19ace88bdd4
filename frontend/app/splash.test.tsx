import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { Splash } from "./splash";

beforeEach(() => {
  vi.useFakeTimers();
  const loader = document.createElement("div");
  loader.id = "initial-loader";
  document.body.append(loader);
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  document.getElementById("initial-loader")?.remove();
});

describe("splash", () => {
  it.each([
    [1000, undefined],
    [10000, "default"],
  ])("removes the static loader at once and gives way after %i ms (%s)", (ms, kind) => {
    render(
      kind === "default" ? (
        <Splash>
          <p>application</p>
        </Splash>
      ) : (
        <Splash durationMs={ms}>
          <p>application</p>
        </Splash>
      ),
    );
    expect(document.getElementById("initial-loader")).toBeNull();
    expect(screen.getByRole("status")).toBeTruthy();
    expect(screen.getByAltText("Logo PTOLMAR").getAttribute("src")).toBe("/images/loader.svg");

    act(() => vi.advanceTimersByTime(ms - 1));
    expect(screen.queryByText("application")).toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByText("application")).toBeTruthy();
    expect(screen.queryByRole("status")).toBeNull();
  });
});
