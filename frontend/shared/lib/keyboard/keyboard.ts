// The keys the whole window answers to, and the arrow keys of lists, as plain decisions that
// tests can make without a window.

/** The fields of a keyboard event these decisions read. */
export interface KeyPress {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
  defaultPrevented: boolean;
  /** Sent again while the key is held down. */
  repeat: boolean;
  target: EventTarget | null;
}

/** Ctrl+F or Ctrl+K (Cmd on a Mac keyboard) opens the verse search. */
export function opensVerseSearch(press: KeyPress): boolean {
  if (!(press.ctrlKey || press.metaKey) || press.altKey || press.shiftKey) return false;
  const key = press.key.toLowerCase();
  return key === "f" || key === "k";
}

// Where the space bar already means something: typing, pressing, ticking, choosing, sliding.
const SPACE_TAKERS = [
  "input",
  "textarea",
  "select",
  "button",
  "a[href]",
  "summary",
  "[contenteditable]:not([contenteditable='false'])",
  ...[
    "button",
    "link",
    "checkbox",
    "switch",
    "radio",
    "slider",
    "spinbutton",
    "textbox",
    "searchbox",
    "combobox",
    "option",
    "menuitem",
    "menuitemcheckbox",
    "menuitemradio",
    "tab",
    "treeitem",
  ].map((role) => `[role='${role}']`),
  // A dialog over the page owns the keyboard; the player behind it does not answer.
  "[role='dialog']",
  "[role='alertdialog']",
].join(",");

/** Space plays or pauses the player unless focus is somewhere the key already does something. */
export function spaceTogglesPlayer(press: KeyPress): boolean {
  // Held down, the key would start and stop the track over and over.
  if (press.key !== " " || press.defaultPrevented || press.repeat) return false;
  if (press.ctrlKey || press.metaKey || press.altKey || press.shiftKey) return false;
  const target = press.target;
  if (!(target instanceof Element)) return true;
  return target.closest(SPACE_TAKERS) === null;
}

/**
 * The row an arrow key (or Home, End) moves to from row `index` of `count`; -1 is above the first
 * row, which a list may hand to the field over it. Undefined for any other key or a move off the end.
 */
export function listMove(key: string, index: number, count: number): number | undefined {
  const moves: Record<string, number> = {
    ArrowDown: index + 1,
    ArrowUp: index - 1,
    Home: 0,
    End: count - 1,
  };
  const target = moves[key];
  if (target === undefined || target >= count || count === 0) return undefined;
  return target;
}

/**
 * What a player key does: ten seconds forward or back, thirty ("far"), or the next or previous
 * item.
 */
export type PlayerMove = "forward" | "back" | "forward_far" | "back_far" | "next" | "previous";

// Where Ctrl with an arrow already moves something: a caret by words, a slider; and a dialog over
// the page, which owns the keyboard.
const ARROW_TAKERS =
  "input, textarea, select, [contenteditable]:not([contenteditable='false']), [role='slider'], [role='dialog'], [role='alertdialog']";

/**
 * Ctrl+Right and Ctrl+Left (Cmd on a Mac keyboard) move ten seconds forward and back; with Shift
 * they go to the next and the previous item; the keyboard's own media keys do too. Ctrl+Up and
 * Ctrl+Down move thirty seconds forward and back (bigger steps on the other axis, as media players
 * do). Not in a text field, on a slider or in a dialog.
 */
export function playerMove(press: KeyPress): PlayerMove | undefined {
  if (press.defaultPrevented || press.altKey) return undefined;
  if (press.key === "MediaTrackNext") return "next";
  if (press.key === "MediaTrackPrevious") return "previous";
  if (!(press.ctrlKey || press.metaKey)) return undefined;
  if (press.target instanceof Element && press.target.closest(ARROW_TAKERS) !== null) {
    return undefined;
  }
  if (press.key === "ArrowRight") return press.shiftKey ? "next" : "forward";
  if (press.key === "ArrowLeft") return press.shiftKey ? "previous" : "back";
  if (press.shiftKey) return undefined;
  if (press.key === "ArrowUp") return "forward_far";
  if (press.key === "ArrowDown") return "back_far";
  return undefined;
}
