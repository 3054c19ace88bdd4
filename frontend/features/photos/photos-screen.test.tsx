// The photo screen against a real SQLite database through the test bridge.
import { cleanup, configure, fireEvent, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { renderScreen } from "../../shared/lib/testing/render-screen";
import { languageDatabase } from "../../shared/lib/bridge/testing/fixture-databases";
import { installNodeTransport } from "../../shared/lib/bridge/testing/test-bridge";
import { initI18n } from "../../shared/lib/i18n/i18n";
import PhotosScreen from "./photos-screen";

const transport = installNodeTransport();

// Photo n: id n; 3 is inactive, 5 has no title, 6 no description.
function photos(count: number) {
  const rows = Array.from({ length: count }, (_, i) => {
    const n = i + 1;
    const title = n === 5 ? "NULL" : `'Photo ${n}'`;
    const description = n === 6 ? "NULL" : `'About photo ${n}'`;
    return `(${n}, ${title}, ${description}, 'https://media.example/p${n}.jpg', ${n === 3 ? 0 : 1})`;
  });
  return `INSERT INTO photos (id, title, description, url, is_active) VALUES ${rows.join(",")};`;
}

const captions = () =>
  screen.queryAllByRole("article").map((a) => a.querySelector("p")?.textContent);
const pageLines = () => screen.queryAllByText(/^Page \d+ \/ \d+$/).map((e) => e.textContent);

beforeAll(() => {
  initI18n();
  configure({ asyncUtilTimeout: 5000 });
});
beforeEach(() => localStorage.clear());
afterEach(cleanup);

describe("photos screen", () => {
  it("pages twelve newest first with the bar above and below, keeping the page for a search", async () => {
    languageDatabase(transport(), "en", photos(15));
    renderScreen(<PhotosScreen />);
    expect(screen.getByRole("status").textContent).toContain("Loading, please wait...");
    await waitFor(() => expect(captions()).toHaveLength(12));
    expect(captions().slice(0, 3)).toEqual(["Photo 15", "Photo 14", "Photo 13"]);
    expect(pageLines()).toEqual(["Page 1 / 2", "Page 1 / 2"]);
    const search = screen.getByRole("searchbox", { name: "Search" });
    expect(search.getAttribute("placeholder")).toBe("Search...");

    const user = userEvent.setup();
    await user.click(screen.getAllByRole("button", { name: "next" })[0]!);
    // Inactive photo 3 is listed; 5 shows its description; 6 has no "See more".
    await waitFor(() => expect(captions()).toEqual(["Photo 3", "Photo 2", "Photo 1"]));
    await user.click(screen.getAllByRole("button", { name: "previous" })[1]!);
    await waitFor(() => expect(captions()).toHaveLength(12));
    const card = (caption: string) =>
      screen.getAllByRole("article").find((a) => a.querySelector("p")?.textContent === caption)!;
    expect(card("About photo 5")).toBeDefined();
    expect(within(card("Photo 6")).queryByRole("button", { name: "See more" })).toBeNull();

    await user.click(within(card("Photo 7")).getByRole("button", { name: "See more" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByRole("heading").textContent).toBe("About photo 7");
    await user.click(within(dialog).getByRole("button", { name: "Close" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());

    // On page 2 a search for "Photo 1" (1 and 10–15) has one page: its first is shown.
    await user.click(screen.getAllByRole("button", { name: "next" })[1]!);
    await waitFor(() => expect(captions()).toHaveLength(3));
    await user.type(search, "Photo 1");
    await waitFor(() => expect(pageLines()).toEqual(["Page 1 / 1"]));
    expect(captions()).toEqual([
      "Photo 15",
      "Photo 14",
      "Photo 13",
      "Photo 12",
      "Photo 11",
      "Photo 10",
      "Photo 1",
    ]);
  });

  it.each([
    ["an empty gallery", ""],
    ["a search that matches nothing", "Nothing like it"],
  ])("says there is nothing for %s instead of page 1 of 0", async (_, typed) => {
    languageDatabase(transport(), "en", typed ? photos(3) : "");
    renderScreen(<PhotosScreen />);
    if (typed) {
      await waitFor(() => expect(captions()).toHaveLength(3));
      await userEvent.type(screen.getByRole("searchbox", { name: "Search" }), typed);
    }
    expect(await screen.findByText("No results.")).toBeTruthy();
    expect(pageLines()).toEqual([]);
    expect(screen.queryByRole("list")).toBeNull();
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("shows only the lower bar for ten photos or fewer", async () => {
    languageDatabase(transport(), "en", photos(10));
    renderScreen(<PhotosScreen />);
    await waitFor(() => expect(captions()).toHaveLength(10));
    expect(pageLines()).toEqual(["Page 1 / 1"]);
  });

  it("opens the viewer at zoom 1: buttons and wheel stay within 1 to 5, reset and close", async () => {
    languageDatabase(transport(), "en", photos(2));
    renderScreen(<PhotosScreen />);
    await waitFor(() => expect(captions()).toHaveLength(2));
    const user = userEvent.setup();
    const open = async () => {
      await user.click(screen.getAllByRole("img", { name: "Photo 2" })[0]!.closest("button")!);
      return screen.findByTestId("photo-viewer");
    };
    let viewer = await open();
    expect(within(viewer).getByRole("heading").textContent).toBe("Image en plein écran");
    const image = within(viewer).getByRole("img");
    const zoom = () => Number(image.getAttribute("data-zoom"));
    const button = (name: string) => within(viewer).getByRole("button", { name });
    expect(image.getAttribute("src")).toBe("https://media.example/p2.jpg");
    expect(
      [button("Zoom out"), button("Reset zoom")].map((b) => b.hasAttribute("disabled")),
    ).toEqual([true, true]);

    for (let i = 0; i < 9; i++) await user.click(button("Zoom in"));
    expect(zoom()).toBe(5);
    fireEvent.wheel(image, { deltaY: -100 });
    expect(zoom()).toBe(5);
    // The wheel's own default, scrolling the page behind the viewer, is held back.
    expect(fireEvent.wheel(image, { deltaY: 100 }), "the wheel's default went ahead").toBe(false);
    expect(zoom()).toBe(4.9);

    // Dragging moves the image inside the scaling, without the transition.
    fireEvent.mouseDown(image, { clientX: 100, clientY: 100 });
    fireEvent.mouseMove(image, { clientX: 110, clientY: 90 });
    expect(image.style.transform).toBe("scale(4.9) translate(10px, -10px)");
    expect(image.style.transition).toBe("none");
    fireEvent.mouseUp(image);
    expect(image.style.transition).toBe("transform 0.2s ease");

    await user.click(button("Reset zoom"));
    expect(image.style.transform).toBe("scale(1) translate(0px, 0px)");
    fireEvent.mouseDown(image, { clientX: 0, clientY: 0 });
    fireEvent.mouseMove(image, { clientX: 50, clientY: 50 });
    expect(image.style.transform).toBe("scale(1) translate(0px, 0px)");
    fireEvent.wheel(image, { deltaY: 100 });
    expect(zoom()).toBe(1);

    await user.click(button("Zoom in"));
    await user.keyboard("{Escape}");
    await waitFor(() => expect(screen.queryByTestId("photo-viewer")).toBeNull());
    // Focus goes back to the photo that opened the viewer.
    const opener = screen.getAllByRole("img", { name: "Photo 2" })[0]!.closest("button");
    await waitFor(() => expect(document.activeElement).toBe(opener));
    // Each opening starts afresh.
    viewer = await open();
    expect(within(viewer).getByRole("img").getAttribute("data-zoom")).toBe("1");
    await user.click(within(viewer).getByRole("button", { name: "Close" }));
    await waitFor(() => expect(screen.queryByTestId("photo-viewer")).toBeNull());
  });
});
