import { act, cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import {
  DownloadHistoryProvider,
  useDownloadHistory,
} from "../../shared/lib/offline/download-history-provider";
import { SidebarProvider, useSidebar } from "../../frame/sidebar/sidebar-provider";
import { ThemeProvider, useTheme } from "../../frame/theme/theme-provider";

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  localStorage.clear();
  document.documentElement.classList.remove("dark");
});

describe("ThemeProvider", () => {
  function Toggle() {
    const { theme, toggleTheme } = useTheme();
    return (
      <button type="button" onClick={toggleTheme}>
        {theme}
      </button>
    );
  }

  it.each([
    [null, "light"],
    ["dark", "dark"],
    ["light", "light"],
    ["purple", "light"],
  ])("starts from the stored value %j as %s", (stored, theme) => {
    if (stored !== null) localStorage.setItem("theme", stored);
    render(
      <ThemeProvider>
        <Toggle />
      </ThemeProvider>,
    );
    expect(screen.getByRole("button").textContent).toBe(theme);
    expect(document.documentElement.classList.contains("dark")).toBe(theme === "dark");
  });

  it("switches, stores the choice and sets the root's class", async () => {
    render(
      <ThemeProvider>
        <Toggle />
      </ThemeProvider>,
    );
    const user = userEvent.setup();
    await user.click(screen.getByRole("button"));
    expect(localStorage.getItem("theme")).toBe("dark");
    expect(document.documentElement.classList.contains("dark")).toBe(true);
    await user.click(screen.getByRole("button"));
    expect(localStorage.getItem("theme")).toBe("light");
    expect(document.documentElement.classList.contains("dark")).toBe(false);
  });
});

describe("DownloadHistoryProvider", () => {
  it("reads the stored history again every second, and an unreadable one as empty", () => {
    vi.useFakeTimers();
    const renders: number[] = [];
    function Count() {
      const { entries } = useDownloadHistory();
      renders.push(entries.length);
      return <p>{entries.length}</p>;
    }
    localStorage.setItem("download_history", "not json");
    render(
      <DownloadHistoryProvider>
        <Count />
      </DownloadHistoryProvider>,
    );
    expect(screen.getByText("0")).toBeTruthy();

    localStorage.setItem("download_history", JSON.stringify([{ fileName: "a.mp3" }]));
    act(() => vi.advanceTimersByTime(999));
    expect(screen.getByText("0")).toBeTruthy();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByText("1")).toBeTruthy();

    // An unchanged list does not render its readers again.
    const before = renders.length;
    act(() => vi.advanceTimersByTime(5000));
    expect(renders.length).toBe(before);
  });
});

describe("SidebarProvider", () => {
  it("starts expanded and toggles with Ctrl+B and Cmd+B", async () => {
    function State() {
      const { open, width } = useSidebar();
      return <p>{`${open ? "expanded" : "collapsed"} ${width}`}</p>;
    }
    render(
      <SidebarProvider width={350}>
        <State />
      </SidebarProvider>,
    );
    expect(screen.getByText("expanded 350")).toBeTruthy();
    const user = userEvent.setup();
    await user.keyboard("{Control>}b{/Control}");
    expect(screen.getByText("collapsed 350")).toBeTruthy();
    await user.keyboard("{Meta>}B{/Meta}");
    expect(screen.getByText("expanded 350")).toBeTruthy();
  });

  it("comes back as it was left when the frame returns from the landing page", async () => {
    function State() {
      const { open } = useSidebar();
      return <p>{open ? "expanded" : "collapsed"}</p>;
    }
    const frame = () => (
      <SidebarProvider width={350}>
        <State />
      </SidebarProvider>
    );
    const user = userEvent.setup();
    const first = render(frame());
    await user.keyboard("{Control>}b{/Control}");
    first.unmount();
    render(frame());
    expect(screen.getByText("collapsed")).toBeTruthy();
    await user.keyboard("{Control>}b{/Control}");
    expect(screen.getByText("expanded")).toBeTruthy();
  });
});
