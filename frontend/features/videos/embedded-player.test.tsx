// The player frame's messages: only the player's own frame and origin are heard, and only to
// pause it when it is ready.
import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { EmbeddedPlayer } from "./embedded-player";
import { command, LISTENING, playerEvent } from "./player-messages";

const SRC = "https://www.youtube.com/embed/abc?enablejsapi=1&autoplay=0";
const ORIGIN = "https://www.youtube.com";

afterEach(cleanup);

function mount() {
  render(<EmbeddedPlayer src={SRC} title="Chorale" />);
  const frame = document.querySelector("iframe")!;
  const player = frame.contentWindow!;
  const posted = vi.spyOn(player, "postMessage").mockImplementation(() => undefined);
  const from = (source: MessageEventSource | null, origin: string, data: unknown) =>
    act(() => {
      window.dispatchEvent(new MessageEvent("message", { source, origin, data }));
    });
  return { frame, player, posted, from };
}

describe("embedded player", () => {
  it("asks for events once loaded and pauses only when its own frame reports ready", () => {
    const { frame, player, posted, from } = mount();
    expect(frame.getAttribute("title")).toBe("Chorale");
    fireEvent.load(frame);
    expect(posted).toHaveBeenLastCalledWith(LISTENING, ORIGIN);

    from(player, ORIGIN, JSON.stringify({ event: "initialDelivery", info: {} }));
    from(window, ORIGIN, JSON.stringify({ event: "onReady" }));
    from(player, "https://evil.example", JSON.stringify({ event: "onReady" }));
    expect(posted).toHaveBeenCalledTimes(1);

    from(player, ORIGIN, JSON.stringify({ event: "onReady", id: 1 }));
    expect(posted).toHaveBeenLastCalledWith(command("pauseVideo"), ORIGIN);
    expect(JSON.parse(posted.mock.lastCall![0] as string)).toEqual({
      event: "command",
      func: "pauseVideo",
      args: [],
    });
  });

  it.each([
    ["a JSON text", '{"event":"onReady"}', "onReady"],
    ["an object", { event: "onStateChange" }, "onStateChange"],
    ["broken JSON", "{event", null],
    ["a number", 3, null],
    ["no event name", { info: 1 }, null],
    ["a non-text event", { event: ["onReady"] }, null],
  ])("reads %s", (_, data, event) => expect(playerEvent(data)).toBe(event));
});
