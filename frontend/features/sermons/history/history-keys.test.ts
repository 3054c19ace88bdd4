import { describe, expect, it } from "vitest";
import { historyButton, historyKey } from "./history-keys";

const press = (key: string, more: Partial<Parameters<typeof historyKey>[0]> = {}) => ({
  key,
  altKey: true,
  ctrlKey: false,
  metaKey: false,
  shiftKey: false,
  defaultPrevented: false,
  repeat: false,
  target: null,
  ...more,
});

describe("history keys", () => {
  it.each<[string, ReturnType<typeof press>, -1 | 1 | undefined]>([
    ["Alt+Left goes back", press("ArrowLeft"), -1],
    ["Alt+Right goes forward", press("ArrowRight"), 1],
    ["Left alone is the page's", press("ArrowLeft", { altKey: false }), undefined],
    ["Ctrl+Alt+Left is not ours", press("ArrowLeft", { ctrlKey: true }), undefined],
    ["Alt+Shift+Right is not ours", press("ArrowRight", { shiftKey: true }), undefined],
    ["Alt+Cmd+Left is not ours", press("ArrowLeft", { metaKey: true }), undefined],
    ["held down, once only", press("ArrowLeft", { repeat: true }), undefined],
    ["taken already", press("ArrowRight", { defaultPrevented: true }), undefined],
    ["Alt+Up is not a move", press("ArrowUp"), undefined],
  ])("%s", (_, keys, direction) => {
    expect(historyKey(keys)).toBe(direction);
  });

  it.each([
    [0, undefined],
    [1, undefined],
    [2, undefined],
    [3, -1],
    [4, 1],
  ])("mouse button %i moves %s", (button, direction) => {
    expect(historyButton(button)).toBe(direction);
  });
});
