import { act, cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setTransport, type EventHandler, type Transport } from "../../shared/lib/bridge/transport";
import {
  UPDATE_PROGRESS_EVENT,
  type UpdateDescriptor,
  type UpdateDownloadEvent,
} from "../../shared/lib/bridge/updater";
import { i18n, initI18n, loadCatalogue } from "../../shared/lib/i18n/i18n";
import { AlertHost } from "../../shared/ui/dialogs/alert-host";
import { UpdateControl } from "./update-control";

// The host's update service (manifest, signature check, installation) cannot run inside Vitest,
// so this double answers its three operations and sends the progress events the host sends.
class UpdaterDouble implements Transport {
  checks: (UpdateDescriptor | null | Error)[] = [];
  installs: number[] = [];
  restarts = 0;
  private handlers = new Set<EventHandler>();
  private finishInstall?: (error?: Error) => void;

  async call(cmd: string, args: Record<string, unknown>): Promise<unknown> {
    if (cmd === "plugin:updater|check") {
      const answer = this.checks.length > 1 ? this.checks.shift() : this.checks[0];
      if (answer instanceof Error) throw answer;
      return answer ?? null;
    }
    if (cmd === "plugin:updater|download_and_install") {
      this.installs.push(args.rid as number);
      return new Promise<null>((resolve, reject) => {
        this.finishInstall = (error) => (error ? reject(error) : resolve(null));
      });
    }
    if (cmd === "plugin:process|restart") {
      this.restarts++;
      return null;
    }
    throw new Error(`unknown command: ${cmd}`);
  }

  callBytes(): Promise<Uint8Array> {
    return Promise.reject(new Error("no bytes here"));
  }

  async listen(event: string, handler: EventHandler): Promise<() => void> {
    if (event !== UPDATE_PROGRESS_EVENT) throw new Error(`unexpected event ${event}`);
    this.handlers.add(handler);
    return () => this.handlers.delete(handler);
  }

  send(event: UpdateDownloadEvent, rid = 3): void {
    act(() => {
      for (const handler of this.handlers) handler({ payload: { ...event, rid } });
    });
  }

  async finish(error?: Error): Promise<void> {
    await act(async () => this.finishInstall?.(error));
  }

  get listening(): number {
    return this.handlers.size;
  }
}

const update = (version: string): UpdateDescriptor => ({
  rid: 3,
  version,
  currentVersion: "1.1.3",
  date: "2026-12-01",
  body: "Notes",
});

let host: UpdaterDouble;

beforeEach(() => {
  initI18n();
  host = new UpdaterDouble();
  setTransport(host);
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
});

afterEach(async () => {
  cleanup();
  await i18n.changeLanguage("en");
  vi.restoreAllMocks();
});

function show() {
  return render(
    <>
      <UpdateControl />
      <AlertHost />
    </>,
  );
}

const trigger = () => screen.findByRole("button", { name: /^Zevozad Tolmar v/ });
// The question, not the drop-down (a dialog too), which stays open behind it.
const question = () =>
  screen
    .findByRole("button", { name: "Confirm" })
    .then((confirm) => confirm.closest<HTMLElement>('[role="dialog"]')!);
const dropDown = () => screen.getByRole("dialog", { name: /^Zevozad Tolmar v/ });

async function confirmInstall(user: ReturnType<typeof userEvent.setup>) {
  await user.click(await trigger());
  await user.click(
    await screen.findByRole("button", { name: "Are you sure you want to perform this action?" }),
  );
  await user.click(within(await question()).getByRole("button", { name: "Confirm" }));
  await waitFor(() => expect(host.installs).toEqual([3]));
}

/**
 * The warning reads `message` beside the icon set's warning sign: no emoji, which a machine
 * without an emoji font draws as an empty box.
 */
async function expectWarning(message: string) {
  const text = await screen.findByText(message);
  const line = text.closest("p");
  expect(line?.textContent).toBe(message);
  expect(line?.querySelector("svg.lucide-triangle-alert")).not.toBeNull();
  expect(line?.textContent).not.toMatch(/\p{Extended_Pictographic}/u);
}

describe("UpdateControl", () => {
  it("shows nothing when the channel has no update", async () => {
    host.checks = [null];
    const { container } = show();
    await act(async () => {});
    expect(container.querySelector("button")).toBeNull();
  });

  it("offers the update, installs it after confirmation with progress, then restarts", async () => {
    const user = userEvent.setup();
    host.checks = [update("1.2.0")];
    show();
    await user.click(await trigger());
    expect(screen.getByText("Zevozad Tolmar v1.2.0").textContent).toBe("Zevozad Tolmar v1.2.0");
    // The release's date in the user's language, and its notes.
    expect(within(dropDown()).getByText("Released on December 1, 2026")).toBeTruthy();
    expect(within(dropDown()).getByText("Notes")).toBeTruthy();
    // The question decides; the drop-down stays open behind it.
    await user.click(screen.getByRole("button", { name: /perform this action/ }));
    await user.click(within(await question()).getByRole("button", { name: "Cancel" }));
    expect(host.installs).toEqual([]);
    expect(dropDown()).toBeTruthy();

    await user.click(screen.getByRole("button", { name: /perform this action/ }));
    await user.click(within(await question()).getByRole("button", { name: "Confirm" }));
    await waitFor(() => expect(host.installs).toEqual([3]));
    // The progress is in view without opening the drop-down again.
    await waitFor(() => expect(screen.queryByRole("button", { name: "Confirm" })).toBeNull());
    expect(dropDown()).toBeTruthy();
    host.send({ event: "Started", data: { contentLength: 4000000 } });
    host.send({ event: "Progress", data: { chunkLength: 1000000 } });
    host.send({ event: "Progress", data: { chunkLength: 1000000 } }, 99);
    expect(screen.getByRole("progressbar").getAttribute("aria-valuenow")).toBe("45");
    host.send({ event: "Progress", data: { chunkLength: 3000000 } });
    host.send({ event: "Finished", data: {} });
    expect(screen.queryByRole("progressbar")).toBeNull();
    await host.finish();
    expect(host.restarts).toBe(1);
    expect(host.listening).toBe(0);
  });

  it("shows a moving bar, not a figure, while the size is unknown", async () => {
    const user = userEvent.setup();
    host.checks = [update("1.2.0")];
    show();
    await confirmInstall(user);
    host.send({ event: "Started", data: {} });
    host.send({ event: "Progress", data: { chunkLength: 500 } });
    const bar = screen.getByRole("progressbar");
    expect(bar.hasAttribute("aria-valuenow")).toBe(false);
    expect(document.body.textContent).not.toContain("NaN");
  });

  it("a refused installation says so in the user's language, offers it again, and a new attempt clears it", async () => {
    const user = userEvent.setup();
    host.checks = [update("1.2.0")];
    show();
    await confirmInstall(user);
    await host.finish(new Error("signature was made with another key than the configured one"));
    // Still open: the failure shows where the progress was.
    await expectWarning(
      "The update could not be installed: it did not download completely or failed its safety check. Your current version is unchanged.",
    );
    expect(document.body.textContent).not.toContain("another key");
    expect(host.restarts).toBe(0);
    // A check that answers leaves the installation's failure in view.
    await user.click(await trigger());
    await user.click(await trigger());
    expect(await within(dropDown()).findByRole("alert")).toBeTruthy();

    await user.click(within(dropDown()).getByRole("button", { name: /perform this action/ }));
    await user.click(within(await question()).getByRole("button", { name: "Confirm" }));
    await waitFor(() => expect(host.installs).toEqual([3, 3]));
    expect(within(dropDown()).queryByRole("alert")).toBeNull();
    host.send({ event: "Started", data: { contentLength: 100 } });
    expect(within(dropDown()).getByRole("progressbar")).toBeTruthy();
    await host.finish();
    expect(host.restarts).toBe(1);
  });

  it("a failed check after an update was found says so in French, and a later answer clears it", async () => {
    const user = userEvent.setup();
    await loadCatalogue("fr");
    await act(() => i18n.changeLanguage("fr"));
    host.checks = [
      update("1.2.0"),
      new Error("https://x/update: HTTP status 500"),
      update("1.2.0"),
    ];
    show();
    await user.click(await trigger());
    await expectWarning(
      "Impossible de vérifier les mises à jour : le service de mise à jour n'a pas répondu correctement. Réessayez plus tard.",
    );
    expect(document.body.textContent).not.toContain("HTTP status");
    expect(within(dropDown()).getByText("Publiée le 1 décembre 2026")).toBeTruthy();
    expect(screen.queryByRole("button", { name: /effectuer cette action/ })).toBeNull();
    await user.keyboard("{Escape}");
    await user.click(await trigger());
    await waitFor(() => expect(within(dropDown()).queryByRole("alert")).toBeNull());
    expect(screen.getByRole("button", { name: /effectuer cette action/ })).toBeTruthy();
  });

  it("installs the update that was shown when confirmed, even if a newer check lands first", async () => {
    const user = userEvent.setup();
    // The trigger's check still finds 1.2.0; the install click's check finds 1.3.0.
    host.checks = [update("1.2.0"), update("1.2.0"), { ...update("1.3.0"), rid: 4 }];
    show();
    await confirmInstall(user);
    expect(host.installs).toEqual([3]);
  });
});
