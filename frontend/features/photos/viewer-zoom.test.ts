import { describe, expect, it } from "vitest";
import {
  canReset,
  canZoomOut,
  move,
  OPENED,
  press,
  release,
  transformOf,
  wheel,
  zoomBy,
  type ViewerState,
} from "./viewer-zoom";

const repeat = (state: ViewerState, times: number, step: (s: ViewerState) => ViewerState) =>
  Array.from({ length: times }).reduce<ViewerState>((s) => step(s), state);

describe("viewer zoom", () => {
  it.each([
    ["buttons in, stopping at 5", repeat(OPENED, 10, (s) => zoomBy(s, 0.5)), 5],
    ["buttons out, stopping at 1", repeat(zoomBy(OPENED, 1.5), 10, (s) => zoomBy(s, -0.5)), 1],
    ["wheel up by tenths without drift", repeat(OPENED, 3, (s) => wheel(s, -120)), 1.3],
    ["wheel up, stopping at 5", repeat(OPENED, 60, (s) => wheel(s, -1)), 5],
    ["wheel down, stopping at 1", repeat(zoomBy(OPENED, 0.5), 9, (s) => wheel(s, 53)), 1],
    ["a sideways wheel changes nothing", wheel(zoomBy(OPENED, 0.5), 0), 1.5],
  ])("%s", (_, state, zoom) => expect(state.zoom).toBe(zoom));

  it("drags only above zoom 1, by the mouse's movement from the grab point", () => {
    expect(press(OPENED, { x: 50, y: 50 })).toBe(OPENED);
    expect(move(OPENED, { x: 80, y: 90 })).toBe(OPENED);

    let s = press(zoomBy(OPENED, 1), { x: 100, y: 100 });
    s = move(s, { x: 130, y: 80 });
    expect(s.offset).toEqual({ x: 30, y: -20 });
    s = release(s);
    // A second drag carries on from where the first left the image.
    s = move(press(s, { x: 10, y: 10 }), { x: 20, y: 20 });
    expect(s.offset).toEqual({ x: 40, y: -10 });
    s = release(s);
    expect(move(s, { x: 500, y: 500 }).offset).toEqual({ x: 40, y: -10 });
    expect(transformOf(s)).toBe("scale(2) translate(40px, -10px)");
  });

  it("enables zoom out above 1 and reset when zoomed or moved", () => {
    expect([canZoomOut(OPENED), canReset(OPENED)]).toEqual([false, false]);
    const zoomed = zoomBy(OPENED, 0.5);
    expect([canZoomOut(zoomed), canReset(zoomed)]).toEqual([true, true]);
    // Back at zoom 1 but still shifted: only reset brings the image home.
    const shifted = zoomBy(move(press(zoomed, { x: 0, y: 0 }), { x: 5, y: 0 }), -0.5);
    expect([canZoomOut(shifted), canReset(shifted)]).toEqual([false, true]);
  });
});
