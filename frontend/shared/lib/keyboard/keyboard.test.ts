import { describe, expect, it } from "vitest";
import { listMove, opensVerseSearch, spaceTogglesPlayer, type KeyPress } from "./keyboard";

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
