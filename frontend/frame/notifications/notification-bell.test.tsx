// The notification bell's cases. Over 300 lines: one bell and panel's cases on one shared set-up.
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installNodeTransport } from "../../shared/lib/bridge/testing/test-bridge";
import { initI18n } from "../../shared/lib/i18n/i18n";
import { LanguageProvider, useLanguage } from "../../shared/lib/i18n/language-context";
import {
  NOTIFICATIONS_KEY,
  readNotifications,
  writeNotifications,
  type StoredNotification,
} from "../../shared/lib/notifications/notification-store";
import { AlertHost } from "../../shared/ui/dialogs/alert-host";
import { currentAlert, settleAlert } from "../../shared/ui/dialogs/alert-store";
import { NotificationBell } from "./notification-bell";

const transport = installNodeTransport();

const record = (id: number, fields: Partial<StoredNotification> = {}) =>
  ({
    id,
    content: `<p>Message ${id}</p>`,
    url: null,
    web_translation: "en",
    updated_at: "2026-05-01T10:00:00.000Z",
    ...fields,
  }) as StoredNotification;

beforeEach(() => {
  initI18n();
});

afterEach(() => {
  vi.useRealTimers();
  for (let shown = currentAlert(); shown; shown = currentAlert()) settleAlert(shown.id, false);
  cleanup();
  localStorage.clear();
  vi.restoreAllMocks();
});

function FrenchButton() {
  const { setDefaultLangue } = useLanguage();
  return (
    <button
      type="button"
      onClick={() => setDefaultLangue({ name: "Français", lang: "fr-fr", translation: "fr" })}
    >
      to French
    </button>
  );
}

function show(records: StoredNotification[]) {
  writeNotifications(records);
  render(
    <LanguageProvider>
      <NotificationBell className="bell" />
      <FrenchButton />
      <AlertHost />
    </LanguageProvider>,
  );
}

const bell = () => screen.getByRole("button", { name: /^notifications \(/, hidden: true });
const panel = () => screen.getByRole("dialog", { name: "notifications" });
const rows = () =>
  screen.queryAllByTestId("notification-row").map((row) => row.firstElementChild?.textContent);
const confirmAlert = () => userEvent.click(screen.getByRole("button", { name: "Confirm" }));

async function openPanel() {
  await userEvent.click(bell());
  return panel();
}

describe("the bell", () => {
  it.each([
    { unread: 0, label: "notifications (0 unread)", badge: null },
    { unread: 7, label: "notifications (7 unread)", badge: "7" },
    { unread: 99, label: "notifications (99 unread)", badge: "99" },
    { unread: 120, label: "notifications (120 unread)", badge: "99+" },
  ])("with $unread unread reads $label", ({ unread, label, badge }) => {
    show([
      ...Array.from({ length: unread }, (_, i) => record(i + 1)),
      record(500, { read_at: "2026-05-02T00:00:00Z" }),
      record(501, { web_translation: "fr" }),
    ]);
    expect(bell().getAttribute("aria-label")).toBe(label);
    expect(screen.queryByTestId("notification-badge")?.textContent ?? null).toBe(badge);
  });

  it("follows the store and the interface language", async () => {
    show([record(1), record(2, { web_translation: "fr" }), record(3, { web_translation: "fr" })]);
    expect(bell().getAttribute("aria-label")).toBe("notifications (1 unread)");
    act(() => writeNotifications([...readNotifications(), record(4)]));
    expect(bell().getAttribute("aria-label")).toBe("notifications (2 unread)");
    await userEvent.click(screen.getByRole("button", { name: "to French" }));
    expect(bell().getAttribute("aria-label")).toBe("notifications (2 non lu)");
  });
});

describe("the panel", () => {
  it("opens on All with capitalised tabs, rows in store order, and the unread badge", async () => {
    show([
      record(1, { content: "<p>First <b>bold</b> news</p>" }),
      record(2, { read_at: "2026-05-02T00:00:00Z" }),
      record(3, { deleted_at: "2026-05-02T00:00:00Z" }),
      record(4, { content: null }),
    ]);
    const shown = await openPanel();
    expect(
      within(shown)
        .getAllByRole("tab")
        .map((t) => t.textContent),
    ).toEqual(["All", "Unread2", "Deleted"]);
    expect(within(shown).getByRole("tab", { selected: true }).textContent).toBe("All");
    expect(rows()).toEqual(["First bold news", "Message 2"]);
    expect(within(shown).getAllByRole("listitem")[0]!.closest('[role="tabpanel"]')).toBe(
      within(shown).getByRole("tabpanel", { name: "All" }),
    );
    const [unread, read] = screen.getAllByTestId("notification-row");
    expect(unread!.firstElementChild!.className).toContain("font-bold");
    expect(read!.firstElementChild!.className).not.toContain("font-bold");
    expect(unread!.firstElementChild!.getAttribute("title")).toBe("First bold news");
    expect(
      within(unread!)
        .getAllByRole("button")
        .map((b) => b.title),
    ).toEqual(["See", "Mark as read", "deleted"]);
    expect(
      within(read!)
        .getAllByRole("button")
        .map((b) => b.title),
    ).toEqual(["See", "deleted"]);

    await userEvent.click(within(shown).getByRole("tab", { name: /^Deleted/ }));
    expect(rows()).toEqual(["Message 3"]);
    expect(within(screen.getByTestId("notification-row")).getAllByRole("button")).toHaveLength(1);
  });

  it("is one Tab stop for all its rows, with the arrow keys between them and along a row", async () => {
    show([record(1), record(2), record(3)]);
    const shown = await openPanel();
    const buttons = () =>
      within(shown)
        .getAllByTestId("notification-row")
        .map((row) => within(row).getAllByRole("button"));
    const stops = () =>
      buttons()
        .flat()
        .filter((b) => b.tabIndex >= 0);
    expect(stops()).toEqual([buttons()[0]![0]]);
    buttons()[0]![0]!.focus();
    await userEvent.keyboard("{ArrowRight}{ArrowDown}");
    expect(document.activeElement).toBe(buttons()[1]![1]);
    await userEvent.keyboard("{End}{ArrowLeft}");
    expect(document.activeElement).toBe(buttons()[2]![0]);
    expect(stops()).toEqual([buttons()[2]![0]]);
  });

  it("keeps its tab and search text after closing, and searches 300 ms after typing", async () => {
    show([record(1, { content: "<p>Alpha</p>" }), record(2, { content: "<p>Beta</p>" })]);
    await openPanel();
    await userEvent.click(screen.getByRole("tab", { name: /^Unread/ }));
    const box = () => screen.getByPlaceholderText("Search");
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    fireEvent.change(box(), { target: { value: "B" } });
    act(() => vi.advanceTimersByTime(200));
    fireEvent.change(box(), { target: { value: "BET" } });
    act(() => vi.advanceTimersByTime(299));
    expect(rows()).toEqual(["Alpha", "Beta"]);
    act(() => vi.advanceTimersByTime(1));
    expect(rows()).toEqual(["Beta"]);
    fireEvent.change(box(), { target: { value: "zzz" } });
    act(() => vi.advanceTimersByTime(300));
    expect(screen.getByText("No notification")).toBeTruthy();
    vi.useRealTimers();

    await userEvent.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
    await userEvent.click(bell());
    expect(screen.getByRole("tab", { selected: true }).textContent).toMatch(/^Unread/);
    expect(box()).toHaveProperty("value", "zzz");
  });

  it("disables Read all without unread records and Delete all without undeleted ones", async () => {
    show([
      record(1, { read_at: "2026-05-02T00:00:00Z" }),
      record(2, { deleted_at: "2026-05-02T00:00:00Z" }),
      record(3, { web_translation: "fr" }),
    ]);
    await openPanel();
    expect(screen.getByRole("button", { name: "Read all" })).toHaveProperty("disabled", true);
    expect(screen.getByRole("button", { name: "Delete all" })).toHaveProperty("disabled", false);
    act(() => writeNotifications([record(2, { deleted_at: "2026-05-02T00:00:00Z" })]));
    expect(screen.getByRole("button", { name: "Delete all" })).toHaveProperty("disabled", true);
  });
});

describe("the actions", () => {
  it("See closes the panel, marks the record read and shows it close-only without a url", async () => {
    show([record(1, { content: "<p>Full <em>text</em></p><script>window.ran = 1</script>" })]);
    await openPanel();
    await userEvent.click(screen.getByRole("button", { name: "See" }));
    expect(screen.queryByRole("dialog", { name: "notifications" })).toBeNull();
    expect(readNotifications()[0]?.read_at).toEqual(expect.any(String));
    const alert = await screen.findByRole("dialog");
    expect(alert.innerHTML).toContain("<p>Full <em>text</em></p>");
    expect(alert.innerHTML).not.toContain("script");
    expect(
      within(alert)
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["Close"]);
    expect(bell().getAttribute("aria-label")).toBe("notifications (0 unread)");
  });

  it("See with a url asks, and Confirm hands the url to the host's opener", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    vi.spyOn(window, "open").mockImplementation(() => null);
    show([record(1, { url: "https://example.org/news" })]);
    await openPanel();
    await userEvent.click(screen.getByRole("button", { name: "See" }));
    const alert = await screen.findByRole("dialog");
    expect(
      within(alert)
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["Confirm", "Cancel"]);
    await confirmAlert();
    await waitFor(() =>
      expect(transport().callsOf("plugin:shell|open")).toEqual([
        { cmd: "plugin:shell|open", args: { path: "https://example.org/news" } },
      ]),
    );
  });

  it.each([
    { button: "Mark as read", mark: "read_at", other: "deleted_at" },
    { button: "deleted", mark: "deleted_at", other: "read_at" },
  ] as const)("$button asks first and marks only on Confirm", async ({ button, mark, other }) => {
    show([record(1), record(2)]);
    await openPanel();
    await userEvent.click(within(screen.getAllByTestId("notification-row")[1]!).getByTitle(button));
    expect(screen.queryByRole("dialog", { name: "notifications" })).toBeNull();
    const alert = await screen.findByRole("dialog");
    expect(alert.textContent).toContain("Are you sure you want to perform this action?");
    await userEvent.click(within(alert).getByRole("button", { name: "Cancel" }));
    expect(localStorage.getItem(NOTIFICATIONS_KEY)).not.toContain(mark);

    await openPanel();
    await userEvent.click(within(screen.getAllByTestId("notification-row")[1]!).getByTitle(button));
    await confirmAlert();
    const [first, second] = readNotifications();
    expect(first).not.toHaveProperty(mark);
    expect(second?.[mark]).toEqual(expect.any(String));
    expect(second).not.toHaveProperty(other);
  });

  it("Read all and Delete all confirm, then mark records of every language", async () => {
    show([
      record(1),
      record(2, { web_translation: "fr" }),
      record(3, { read_at: "2026-05-02T00:00:00.000Z" }),
    ]);
    await openPanel();
    await userEvent.click(screen.getByRole("button", { name: "Read all" }));
    await confirmAlert();
    const read = readNotifications();
    expect(read.map((r) => typeof r.read_at)).toEqual(["string", "string", "string"]);
    expect(read[2]?.read_at).toBe("2026-05-02T00:00:00.000Z");
    expect(screen.queryByTestId("notification-badge")).toBeNull();

    await openPanel();
    await userEvent.click(screen.getByRole("button", { name: "Delete all" }));
    await confirmAlert();
    expect(readNotifications().every((r) => typeof r.deleted_at === "string")).toBe(true);
    await openPanel();
    expect(screen.getByText("No notification")).toBeTruthy();
  });

  it("logs a failed Read all and leaves the busy state", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    show([record(1)]);
    await openPanel();
    await userEvent.click(screen.getByRole("button", { name: "Read all" }));
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("quota");
    });
    await confirmAlert();
    await waitFor(() =>
      expect(error).toHaveBeenCalledWith(
        "Erreur lors du marquage des notifications:",
        expect.objectContaining({ message: "quota" }),
      ),
    );
    vi.mocked(Storage.prototype.setItem).mockRestore();
    await openPanel();
    expect(screen.getByPlaceholderText("Search")).toHaveProperty("disabled", false);
    expect(screen.getByRole("button", { name: "Read all" })).toHaveProperty("disabled", false);
  });
});
