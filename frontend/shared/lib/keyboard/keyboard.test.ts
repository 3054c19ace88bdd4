import { describe, expect, it } from "vitest";
import {
  listMove,
  opensVerseSearch,
  playerMove,
  spaceTogglesPlayer,
  type KeyPress,
} from "./keyboard";
import { rovingTarget } from "./roving-focus";

const press = (key: string, more: Partial<KeyPress> = {}): KeyPress => ({
  key,
  ctrlKey: false,
  metaKey: false,
  altKey: false,
  shiftKey: false,
  defaultPrevented: false,
  repeat: false,
  target: null,
  ...more,
});

describe("the verse search shortcut", () => {
  it.each([
    [press("f", { ctrlKey: true }), true],
    [press("K", { ctrlKey: true }), true], // Caps Lock on
    [press("k", { metaKey: true }), true],
    [press("f"), false],
    [press("f", { ctrlKey: true, shiftKey: true }), false],
    [press("k", { ctrlKey: true, altKey: true }), false],
    [press("b", { ctrlKey: true }), false],
  ])("%j opens it: %s", (event, expected) => {
    expect(opensVerseSearch(event)).toBe(expected);
  });
});

describe("space for the player", () => {
  const on = (html: string, selector: string) => {
    document.body.innerHTML = html;
    return document.querySelector(selector);
  };

  it.each([
    ["the page itself", "<main><p id=t>text</p></main>", "#t", true],
    ["a verse's text", "<article tabindex=0 id=t>verse</article>", "#t", true],
    ["a text field", "<input id=t>", "#t", false],
    ["a search field", "<input type=search id=t>", "#t", false],
    ["a text area", "<textarea id=t></textarea>", "#t", false],
    ["an editable box", "<div contenteditable id=t></div>", "#t", false],
    ["an editable box's child", "<div contenteditable><b id=t>x</b></div>", "#t", false],
    ["a button, which the key presses", "<button id=t>Go</button>", "#t", false],
    ["a button's icon", "<button><svg id=t></svg></button>", "#t", false],
    ["a link", "<a href='#x' id=t>x</a>", "#t", false],
    ["a slider", "<input type=range id=t>", "#t", false],
    ["a menu item", "<div role=menuitem id=t>x</div>", "#t", false],
    ["inside a dialog", "<div role=dialog><p tabindex=0 id=t>x</p></div>", "#t", false],
  ])("on %s: %s", (_, html, selector, expected) => {
    expect(spaceTogglesPlayer(press(" ", { target: on(html, selector) }))).toBe(expected);
  });

  it.each([
    ["another key", press("Enter")],
    ["a key already handled", press(" ", { defaultPrevented: true })],
    ["a key held down", press(" ", { repeat: true })],
    ["with Ctrl", press(" ", { ctrlKey: true })],
    ["with Shift", press(" ", { shiftKey: true })],
  ])("not for %s", (_, event) => {
    expect(spaceTogglesPlayer(event)).toBe(false);
  });

  it("answers when the window itself has the focus", () => {
    expect(spaceTogglesPlayer(press(" ", { target: window }))).toBe(true);
  });
});

describe("arrow keys in a list", () => {
  it.each([
    ["ArrowDown", 0, 5, 1],
    ["ArrowDown", 4, 5, undefined], // off the end: stays
    ["ArrowUp", 3, 5, 2],
    ["ArrowUp", 0, 5, -1], // above the first row, to the field over the list
    ["Home", 3, 5, 0],
    ["End", 1, 5, 4],
    ["End", 0, 0, undefined],
    ["Enter", 2, 5, undefined],
    ["a", 2, 5, undefined],
  ])("%s from %i of %i goes to %s", (key, index, count, expected) => {
    expect(listMove(key, index, count)).toBe(expected);
  });
});

describe("the player's keys", () => {
  const on = (html: string) => {
    document.body.innerHTML = html;
    return document.querySelector("#t");
  };

  it.each([
    ["Ctrl+Right", press("ArrowRight", { ctrlKey: true }), "<button id=t>", "forward"],
    ["Ctrl+Left", press("ArrowLeft", { ctrlKey: true }), "<p id=t>", "back"],
    ["Cmd+Right", press("ArrowRight", { metaKey: true }), "<p id=t>", "forward"],
    ["Ctrl+Shift+Right", press("ArrowRight", { ctrlKey: true, shiftKey: true }), "", "next"],
    ["Ctrl+Shift+Left", press("ArrowLeft", { ctrlKey: true, shiftKey: true }), "", "previous"],
    ["the next-track key", press("MediaTrackNext"), "<input id=t>", "next"],
    ["the previous-track key", press("MediaTrackPrevious"), "", "previous"],
    ["Right alone", press("ArrowRight"), "<button id=t>", undefined],
    ["Ctrl+Alt+Right", press("ArrowRight", { ctrlKey: true, altKey: true }), "", undefined],
    ["Ctrl+Up", press("ArrowUp", { ctrlKey: true }), "", "forward_far"],
    ["Ctrl+Down", press("ArrowDown", { ctrlKey: true }), "<p id=t>", "back_far"],
    ["Cmd+Up", press("ArrowUp", { metaKey: true }), "", "forward_far"],
    ["Ctrl+Shift+Up", press("ArrowUp", { ctrlKey: true, shiftKey: true }), "", undefined],
    ["Ctrl+Alt+Down", press("ArrowDown", { ctrlKey: true, altKey: true }), "", undefined],
    ["Up alone", press("ArrowUp"), "", undefined],
    ["Ctrl+Up in a field", press("ArrowUp", { ctrlKey: true }), "<textarea id=t>", undefined],
    // Ctrl with an arrow moves the caret by words, or the slider.
    ["Ctrl+Right in a field", press("ArrowRight", { ctrlKey: true }), "<input id=t>", undefined],
    [
      "Ctrl+Left on a slider",
      press("ArrowLeft", { ctrlKey: true }),
      "<div role=slider id=t>",
      undefined,
    ],
    [
      "Ctrl+Right in a dialog",
      press("ArrowRight", { ctrlKey: true }),
      "<div role=dialog><button id=t></div>",
      undefined,
    ],
  ] as const)("%s: %s", (_what, event, html, expected) => {
    const target = on(html);
    expect(playerMove({ ...event, target })).toBe(expected);
  });

  it("leaves a key another handler took", () => {
    expect(playerMove(press("ArrowRight", { ctrlKey: true, defaultPrevented: true }))).toBe(
      undefined,
    );
  });
});

describe("one Tab stop for a list", () => {
  // Three rows of 1, 3 and 2 controls, named row.control.
  const rows = [["0.0"], ["1.0", "1.1", "1.2"], ["2.0", "2.1"]];
  const target = (key: string, row: number, at: number, rightToLeft = false, vertical = true) =>
    rovingTarget(key, row, at, rows.length, (r) => rows[r]!, rightToLeft, vertical);

  it.each([
    ["ArrowDown", 0, 0, "1.0"],
    ["ArrowDown", 1, 2, "2.1"], // the same place, or the row's last control
    ["ArrowUp", 1, 1, "0.0"],
    ["ArrowUp", 0, 0, undefined], // off the top
    ["ArrowDown", 2, 0, undefined], // off the end
    ["End", 0, 0, "2.0"],
    ["Home", 2, 1, "0.0"],
    ["ArrowRight", 1, 0, "1.1"],
    ["ArrowRight", 1, 2, undefined],
    ["ArrowLeft", 1, 1, "1.0"],
    ["Enter", 1, 1, undefined],
  ] as const)("%s from %i.%i goes to %s", (key, row, at, expected) => {
    expect(target(key, row, at)).toBe(expected);
  });

  it("reads left and right in the row's direction, and leaves up and down to a list that moves itself", () => {
    expect(target("ArrowLeft", 1, 0, true)).toBe("1.1");
    expect(target("ArrowRight", 1, 1, true)).toBe("1.0");
    expect(target("ArrowDown", 0, 0, false, false)).toBe(undefined);
    expect(target("ArrowRight", 1, 0, false, false)).toBe("1.1");
  });
});
