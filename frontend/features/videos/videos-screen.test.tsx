// The video screen against a real SQLite database through the test bridge.
import { act, cleanup, configure, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { renderScreen } from "../../shared/lib/testing/render-screen";
import { languageDatabase } from "../../shared/lib/bridge/testing/fixture-databases";
import { installNodeTransport } from "../../shared/lib/bridge/testing/test-bridge";
import { initI18n } from "../../shared/lib/i18n/i18n";
import VideosScreen from "./videos-screen";

const transport = installNodeTransport();

const VIDEOS = `INSERT INTO videos (id, title, description, url, is_active) VALUES
  (1, 'Watch', 'A long enough description.', 'https://www.youtube.com/watch?v=w1&t=10', 1),
  (2, 'Playlist', 'Ten chars.', 'https://www.youtube.com/playlist?list=PL2', 1),
  (3, 'Inactive', 'Eleven char', 'https://www.youtube.com/watch?v=w3', 0),
  (4, 'Short address', NULL, 'https://youtu.be/w4', 1);`;

beforeAll(() => {
  initI18n();
  configure({ asyncUtilTimeout: 5000 });
});
beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe("videos screen", () => {
  it("gives each card its player frame, its title, and See more beyond ten characters", async () => {
    languageDatabase(transport(), "en", VIDEOS);
    renderScreen(<VideosScreen />);
    await waitFor(() => expect(screen.getAllByRole("article")).toHaveLength(4));
    const cards = screen.getAllByRole("article").map((card) => ({
      title: within(card).getByRole("heading").textContent,
      frame: card.querySelector("iframe")?.getAttribute("src") ?? null,
      seeMore: within(card).queryByRole("button", { name: "See more" }) !== null,
    }));
    const embed = "https://www.youtube.com/embed/";
    expect(cards).toEqual([
      { title: "Short address", frame: null, seeMore: false },
      { title: "Inactive", frame: `${embed}w3?enablejsapi=1&autoplay=0`, seeMore: true },
      {
        title: "Playlist",
        frame: `${embed}videoseries?list=PL2&enablejsapi=1&autoplay=0`,
        seeMore: false,
      },
      { title: "Watch", frame: `${embed}w1?enablejsapi=1&autoplay=0`, seeMore: true },
    ]);
    // Four videos: only the lower pagination bar.
    expect(screen.getAllByText(/^Page \d+ \/ \d+$/)).toHaveLength(1);
  });

  it("says the players need the network while it is gone, and no more once it is back", async () => {
    languageDatabase(transport(), "en", VIDEOS);
    const online = vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    renderScreen(<VideosScreen />);
    await waitFor(() => expect(screen.getAllByRole("article")).toHaveLength(4));
    const notice = "The videos play from the internet: connect to watch them.";
    expect(screen.getByText(notice)).toBeTruthy();
    online.mockReturnValue(true);
    act(() => void window.dispatchEvent(new Event("online")));
    expect(screen.queryByText(notice)).toBeNull();
    expect(screen.getAllByRole("article")).toHaveLength(4);
  });
});
