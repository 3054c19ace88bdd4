import { act, cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { testI18n } from "../../lib/testing/test-i18n";
import { AlertHost } from "./alert-host";
import { currentAlert, settleAlert, showAlert } from "./alert-store";

beforeAll(async () => {
  await testI18n();
});

afterEach(() => {
  for (let shown = currentAlert(); shown; shown = currentAlert()) settleAlert(shown.id, false);
  cleanup();
});

function renderWithOpener() {
  render(
    <>
      <button type="button">opener</button>
      <AlertHost />
    </>,
  );
  const opener = screen.getByRole("button", { name: "opener" });
  opener.focus();
  return opener;
}

// The white veil around the message: the one open part of the dialog that is not the message.
function overlay(): Element {
  const parts = Array.from(document.querySelectorAll('[data-state="open"]'));
  const veil = parts.find((part) => part.getAttribute("role") !== "dialog");
  if (!veil) throw new Error("no overlay");
  return veil;
}

async function ask(text = "Are you sure you want to perform this action?") {
  const onConfirm = vi.fn();
  let answer!: Promise<boolean>;
  act(() => {
    answer = showAlert(text, false, onConfirm);
  });
  return { onConfirm, answer, dialog: await screen.findByRole("dialog") };
}

describe("showAlert", () => {
  it("offers Close alone by default, named by its message, with focus inside and back after", async () => {
    const opener = renderWithOpener();
    let answer!: Promise<boolean>;
    act(() => {
      answer = showAlert("Audio is downloading, please wait.");
    });
    const dialog = await screen.findByRole("dialog", {
      name: "Audio is downloading, please wait.",
    });
    expect(screen.getAllByRole("button").map((b) => b.textContent)).toEqual(["Close"]);
    expect(dialog.contains(document.activeElement)).toBe(true);

    await userEvent.setup().click(screen.getByRole("button", { name: "Close" }));
    expect(await answer).toBe(false);
    expect(screen.queryByRole("dialog")).toBeNull();
    await vi.waitFor(() => expect(document.activeElement).toBe(opener));
  });

  it("runs the confirm action on Confirm only", async () => {
    renderWithOpener();
    const { onConfirm, answer } = await ask();
    expect(screen.getAllByRole("button").map((b) => b.textContent)).toEqual(["Confirm", "Cancel"]);
    // Focus starts on the button that changes nothing.
    expect(document.activeElement?.textContent).toBe("Cancel");
    await userEvent.setup().click(screen.getByRole("button", { name: "Confirm" }));
    expect(await answer).toBe(true);
    expect(onConfirm).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it.each([
    [
      "Cancel",
      (user: ReturnType<typeof userEvent.setup>) =>
        user.click(screen.getByRole("button", { name: "Cancel" })),
    ],
    ["Escape", (user: ReturnType<typeof userEvent.setup>) => user.keyboard("{Escape}")],
    ["Backspace", (user: ReturnType<typeof userEvent.setup>) => user.keyboard("{Backspace}")],
    ["Space", (user: ReturnType<typeof userEvent.setup>) => user.keyboard(" ")],
    ["a click outside", (user: ReturnType<typeof userEvent.setup>) => user.click(overlay())],
  ])("closes on %s without running the confirm action", async (_, dismiss) => {
    renderWithOpener();
    const { onConfirm, answer } = await ask();
    await dismiss(userEvent.setup());
    expect(await answer).toBe(false);
    expect(onConfirm).not.toHaveBeenCalled();
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("shows formatting markup and drops active content", async () => {
    renderWithOpener();
    const { dialog } = await ask(
      '<p>Delete <b>all</b>?</p><img src=x onerror="window.hacked=1"><a href="javascript:alert(1)">x</a>',
    );
    expect(dialog.querySelector("b")?.textContent).toBe("all");
    expect(dialog.querySelector("img")).toBeNull();
    expect(dialog.querySelector("a")?.hasAttribute("href")).toBe(false);
  });

  it("shows messages one after another", async () => {
    renderWithOpener();
    act(() => {
      void showAlert("first");
      void showAlert("second");
    });
    await screen.findByRole("dialog", { name: "first" });
    await userEvent.setup().click(screen.getByRole("button", { name: "Close" }));
    expect(await screen.findByRole("dialog", { name: "second" })).toBeTruthy();
    await userEvent.setup().click(screen.getByRole("button", { name: "Close" }));
  });
});
