// The keys and mouse buttons that move through the history: Alt+Left and Alt+Right, and the
// mouse's back and forward buttons (DOM buttons 3 and 4).
import type { KeyPress } from "../../../shared/lib/keyboard/keyboard";

/** -1 for back, +1 for forward, undefined for any other key. */
export function historyKey(press: KeyPress): -1 | 1 | undefined {
  if (!press.altKey || press.ctrlKey || press.metaKey || press.shiftKey) return undefined;
  if (press.defaultPrevented || press.repeat) return undefined;
  if (press.key === "ArrowLeft") return -1;
  if (press.key === "ArrowRight") return 1;
  return undefined;
}

/** -1 for the mouse's back button, +1 for its forward button. */
export function historyButton(button: number): -1 | 1 | undefined {
  if (button === 3) return -1;
  if (button === 4) return 1;
  return undefined;
}
