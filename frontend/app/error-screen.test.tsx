import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setTransport, type Transport } from "../shared/lib/bridge/transport";
import { settings } from "../shared/lib/settings/app-settings";
import { AppErrorBoundary } from "./error-boundary";
import { ErrorScreen } from "./error-screen";

// Records what the page asks the host to open; the host's shell service cannot run in Vitest.
function recordingTransport(fail = false) {
  const opened: unknown[] = [];
  const transport: Transport = {
    call: async (cmd, args) => {
      if (fail) throw new Error("plugin:shell|open not allowed");
      opened.push({ cmd, args });
      return null;
    },
    callBytes: async () => new Uint8Array(),
    listen: async () => () => undefined,
  };
  setTransport(transport);
  return opened;
}

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  window.location.hash = "";
});

describe("error screen", () => {
  it("shows the heading, the message and the screen parts, and offers the ways out", async () => {
    const onRetry = vi.fn();
    const onNavigate = vi.fn();
    render(
      <ErrorScreen
        error={new Error("Permission Denied: /home/user/Downloads")}
        componentStack={"\n    at SermonReader\n    at Layout"}
        onRetry={onRetry}
        onNavigate={onNavigate}
      />,
    );
    expect(screen.getByRole("heading").textContent).toBe("A system error has occurred.");
    expect(screen.getByText("Permission Denied: /home/user/Downloads").className).toContain(
      "amber",
    );
    expect(screen.getByText(/at SermonReader/).tagName).toBe("PRE");

    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Retry" }));
    await user.click(screen.getByRole("button", { name: "Home Page" }));
    await user.click(screen.getByRole("button", { name: "Sermons Page" }));
    expect(onRetry).toHaveBeenCalledTimes(1);
    expect(onNavigate.mock.calls).toEqual([["/"], ["/sermons"]]);
  });

  it("opens the developer's addresses through the host", async () => {
    const opened = recordingTransport();
    render(<ErrorScreen error="boom" onRetry={vi.fn()} onNavigate={vi.fn()} />);
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Email Developer" }));
    await user.click(screen.getByRole("button", { name: "Telegram" }));
    await user.click(screen.getByRole("button", { name: "WhatsApp" }));
    const { developerEmail, developerTelegram, developerWhatsapp } = settings();
    expect(opened).toEqual([
      { cmd: "plugin:shell|open", args: { path: `mailto:${developerEmail}` } },
      { cmd: "plugin:shell|open", args: { path: developerTelegram } },
      { cmd: "plugin:shell|open", args: { path: developerWhatsapp } },
    ]);
  });

  it("falls back to a new window when the host cannot open a link, and logs why", async () => {
    recordingTransport(true);
    const open = vi.spyOn(window, "open").mockImplementation(() => null);
    render(<ErrorScreen error="boom" onRetry={vi.fn()} onNavigate={vi.fn()} />);
    await userEvent.setup().click(screen.getByRole("button", { name: "Telegram" }));
    await vi.waitFor(() => expect(open).toHaveBeenCalled());
    expect(open.mock.calls[0]?.[0]).toBe(settings().developerTelegram);
    expect(console.error).toHaveBeenCalledWith(
      "Erreur lors de l'ouverture du lien:",
      expect.any(Error),
    );
  });
});

describe("outermost error boundary", () => {
  let failing = true;
  function Fragile() {
    if (failing) throw new Error("provider exploded");
    return <p>recovered</p>;
  }

  it("shows the error screen with the component stack, and Retry renders the part again", async () => {
    failing = true;
    render(
      <AppErrorBoundary>
        <Fragile />
      </AppErrorBoundary>,
    );
    expect(screen.getByRole("heading").textContent).toBe("An error occurred in the application.");
    expect(screen.getByText(/Fragile/).tagName).toBe("PRE");

    failing = false;
    await userEvent.setup().click(screen.getByRole("button", { name: "Retry" }));
    expect(screen.getByText("recovered")).toBeTruthy();
  });

  it("goes to a route through the address's hash", async () => {
    function Once() {
      const [thrown] = useState(() => failing);
      if (thrown) throw new Error("once");
      return <p>{window.location.hash}</p>;
    }
    failing = true;
    render(
      <AppErrorBoundary>
        <Once />
      </AppErrorBoundary>,
    );
    failing = false;
    await userEvent.setup().click(screen.getByRole("button", { name: "Sermons Page" }));
    expect(screen.getByText("#/sermons")).toBeTruthy();
  });
});
