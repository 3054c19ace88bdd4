// What the reader remembers, on the sample French database and the bridge double's real user
// store: where each sermon was left, the verse asked for over it, the history's moves and the way
// on to the sermon read last. jsdom lays nothing out, so the verses' places in the window are laid
// out here: verse n from n × 200 pixels down the page, 180 pixels high.
import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { askForVerse } from "../../../shared/lib/reading/verse-request";
import { historyGet, readingGet, readingSet } from "../../../shared/lib/user-store/client";
import { band, installReader, verse } from "./testing/reader-harness";

const { transport, seen, show } = installReader();

const heading = () => screen.getByRole("heading", { level: 1 }).textContent ?? "";
const marked = () => [...document.querySelectorAll("[data-marked]")].map((e) => e.id || "marked");
const centred = (n: number) => ({ verse: String(n), block: "center" });

/** Lays the verses out for a window `height` high scrolled `scrollY` down. */
function layOut(scrollY: number, height: number) {
  Object.defineProperty(window, "innerHeight", { value: height, configurable: true });
  Object.defineProperty(window, "scrollY", { value: scrollY, configurable: true });
  vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (
    this: HTMLElement,
  ) {
    const top = Number(this.dataset.verse ?? 0) * 200 - scrollY;
    return { top, bottom: top + 180, left: 0, right: 0, width: 0, height: 180 } as DOMRect;
  });
}

/** The same, the window scrolled there. */
function scrollTo(scrollY: number, height = 700) {
  layOut(scrollY, height);
  act(() => void window.dispatchEvent(new Event("scroll")));
}

async function sermonShown(n: number) {
  await waitFor(() => expect(heading()).toContain(`(Tl.${n})`));
}

describe("the reader's memory", () => {
  it.each<[string, string, string]>([
    ["no verse", "", ""],
    ["the first verse, as the navigator's sermons give it", "1", "1"],
    ["a verse of the sermon read before", "7", ""],
  ])(
    "returns to where the sermon was left when opened with %s, unmarked",
    async (_, verseNumber, after) => {
      await readingSet("fr-fr", 12, 8);
      show({ number: "12", verseNumber });
      await band();
      await waitFor(() => expect(seen.scrolled).toContainEqual(centred(8)));
      expect(seen.scrolled).not.toContainEqual(centred(7));
      expect(marked()).toEqual([]);
      await waitFor(() => expect(seen.state.verseNumber).toBe(after));
    },
  );

  it("shows a verse asked for rather than where the sermon was left", async () => {
    await readingSet("fr-fr", 12, 8);
    askForVerse("3");
    show({ number: "12", verseNumber: "3" });
    await band();
    await waitFor(() => expect(seen.scrolled).toContainEqual(centred(3)));
    expect(verse(3).getAttribute("data-marked")).toBe("true");
    expect(seen.scrolled).not.toContainEqual(centred(8));
  });

  it("shows a sermon never read as the navigation state says", async () => {
    show({ number: "12", verseNumber: "7" });
    await band();
    await waitFor(() => expect(seen.scrolled).toContainEqual(centred(7)));
    expect(verse(7).getAttribute("data-marked")).toBe("true");
  });

  it("keeps the verse across the window's middle as it scrolls, and marks the sermon read at its end", async () => {
    show({ number: "12" });
    await band();
    await waitFor(() => expect(seen.state.number).toBe("12"));
    scrollTo(1340);
    await waitFor(async () =>
      expect(await readingGet("fr-fr", 12)).toMatchObject({ verse: 8, read: false }),
    );
    scrollTo(2000);
    await waitFor(async () =>
      expect(await readingGet("fr-fr", 12)).toMatchObject({ verse: 11, read: true }),
    );
  });

  it("keeps a sermon stayed on for a while without scrolling, read when it is shown whole", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      show({ number: "12" });
      await band();
      // The whole sermon in view: nothing to scroll.
      layOut(0, 3000);
      await act(() => vi.advanceTimersByTimeAsync(4000));
      expect(await readingGet("fr-fr", 12)).toBeNull();
      await act(() => vi.advanceTimersByTimeAsync(1500));
    } finally {
      vi.useRealTimers();
    }
    await waitFor(async () =>
      expect(await readingGet("fr-fr", 12)).toMatchObject({ verse: 1, read: true }),
    );
  });

  it("goes back after a chip's jump, to the place read, and forward again; the steps are kept", async () => {
    show();
    await band();
    scrollTo(800);
    await waitFor(async () => expect(await readingGet("fr-fr", 1)).toMatchObject({ verse: 5 }));
    fireEvent.click(within(verse(5)).getByRole("button", { name: "[Tl.12v3-5]" }));
    await sermonShown(12);
    await waitFor(() => expect(verse(3).getAttribute("data-marked")).toBe("true"));

    fireEvent.keyDown(window, { key: "ArrowLeft", altKey: true });
    await sermonShown(1);
    // Back to the verse that was across the middle when the chip was followed.
    await waitFor(() => expect(verse(5).getAttribute("data-marked")).toBe("true"));

    fireEvent.click(within(await band()).getByRole("button", { name: "Aller en avant" }));
    await sermonShown(12);
    expect(
      within(await band())
        .getByRole("button", { name: "Aller en avant" })
        .hasAttribute("disabled"),
    ).toBe(true);

    // The mouse's buttons, as the host tells them and as a page may see them itself.
    act(() => transport().emit("history_button", { direction: -1 }));
    await sermonShown(1);
    act(() => transport().emit("history_button", { direction: 1 }));
    await sermonShown(12);
    fireEvent.mouseUp(window, { button: 3 });
    await sermonShown(1);
    fireEvent.mouseUp(window, { button: 4 });
    await sermonShown(12);

    await waitFor(
      async () =>
        expect(await historyGet()).toEqual({
          steps: [
            { lang: "fr-fr", sermon: 1, verse: 5 },
            { lang: "fr-fr", sermon: 12, verse: 3 },
          ],
          index: 1,
        }),
      { timeout: 3000 },
    );
  });

  it("offers to go on with the sermon read last, to where it was left", async () => {
    await readingSet("fr-fr", 12, 8);
    show({ number: "1" });
    const continueButton = await within(await band()).findByRole("button", {
      name: "Reprendre : Tl.12, verset 8",
    });
    fireEvent.click(continueButton);
    await sermonShown(12);
    await waitFor(() => expect(seen.scrolled).toContainEqual(centred(8)));
    expect(marked()).toEqual([]);
    // Not offered for the sermon shown.
    await waitFor(() =>
      expect(within(screen.getByTestId("reader-band")).queryByText(/Reprendre/)).toBeNull(),
    );
  });
});
