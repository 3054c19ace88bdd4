// The small bar over the words the reader chose: four highlight colours, a note, a bookmark and
// a copy with the reference. Pressing its buttons keeps the selection (they never take it on
// press); from the keyboard it is one toolbar, Left and Right between its buttons, Escape out.
import { Bookmark, Copy, NotebookPen } from "lucide-react";
import { useEffect, useRef, type KeyboardEvent } from "react";
import { createPortal } from "react-dom";
import { useTranslation } from "react-i18next";
import { COLOUR_NAMES, HIGHLIGHT_COLOURS, SWATCH_CLASSES } from "./mark-colours";
import type { MarkColor } from "../../../shared/lib/user-store/types";

export type BarAction =
  | { kind: "highlight"; color: MarkColor }
  | { kind: "note" }
  | { kind: "bookmark" }
  | { kind: "copy" };

export interface SelectionBarProps {
  /** The chosen words' box on screen. */
  rect: { top: number; bottom: number; left: number; right: number };
  /** Takes the focus on showing (opened from the keyboard). */
  focusFirst: boolean;
  onAction: (action: BarAction) => void;
  onClose: () => void;
}

// The bar's other buttons, after the colours.
const TOOLS = [
  { kind: "note", label: "marks.note", Icon: NotebookPen },
  { kind: "bookmark", label: "marks.bookmark", Icon: Bookmark },
  { kind: "copy", label: "marks.copy", Icon: Copy },
] as const;

const BAR_HEIGHT = 44;
const BAR_WIDTH = 260;

const buttonClass =
  "inline-flex h-8 min-w-8 cursor-pointer items-center justify-center rounded-md p-1 " +
  "hover:bg-black/10 focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none " +
  "dark:hover:bg-white/15 dark:focus-visible:ring-white";

/** Above the words when there is room below the header, else below them; inside the window. */
function placement(rect: SelectionBarProps["rect"]): { top: number; left: number } {
  const header = Number.parseFloat(
    getComputedStyle(document.documentElement).getPropertyValue("--header-height"),
  );
  const above = rect.top - BAR_HEIGHT - 6;
  const top = above > (Number.isFinite(header) ? header : 0) ? above : rect.bottom + 6;
  const middle = (rect.left + rect.right) / 2 - BAR_WIDTH / 2;
  const left = Math.max(4, Math.min(middle, window.innerWidth - BAR_WIDTH - 4));
  return { top, left };
}

export function SelectionBar({ rect, focusFirst, onAction, onClose }: SelectionBarProps) {
  const { t } = useTranslation();
  const bar = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (focusFirst) bar.current?.querySelector("button")?.focus();
  }, [focusFirst]);

  const onKeyDown = (event: KeyboardEvent) => {
    const buttons = [...(bar.current?.querySelectorAll("button") ?? [])];
    const at = buttons.indexOf(document.activeElement as HTMLButtonElement);
    const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
    if (event.key === "Escape") {
      event.preventDefault();
      event.stopPropagation();
      onClose();
    } else if (step !== undefined && at >= 0) {
      event.preventDefault();
      buttons[(at + step + buttons.length) % buttons.length]?.focus();
    }
  };
  const { top, left } = placement(rect);
  const press = (action: BarAction) => ({
    // The press must not take the selection away before the action reads it.
    onMouseDown: (event: { preventDefault: () => void }) => event.preventDefault(),
    onClick: () => onAction(action),
  });
  // In the body itself: an ancestor's transform would make "fixed" relative to that ancestor.
  return createPortal(
    <div
      ref={bar}
      role="toolbar"
      aria-label={t("marks.bar")}
      data-testid="mark-bar"
      onKeyDown={onKeyDown}
      style={{ top, left, width: BAR_WIDTH, height: BAR_HEIGHT }}
      className="fixed z-40 flex items-center justify-between gap-1 rounded-lg border border-line bg-white px-2 text-ink shadow-lg dark:bg-neutral-800 dark:text-white"
    >
      {HIGHLIGHT_COLOURS.map((color) => (
        <button
          key={color}
          type="button"
          className={buttonClass}
          aria-label={t("marks.highlight_in", { colour: t(COLOUR_NAMES[color]) })}
          title={t("marks.highlight_in", { colour: t(COLOUR_NAMES[color]) })}
          data-color={color}
          {...press({ kind: "highlight", color })}
        >
          <span
            aria-hidden
            className={`block size-5 rounded-full border border-black/30 dark:border-white/40 ${SWATCH_CLASSES[color]}`}
          />
        </button>
      ))}
      {TOOLS.map(({ kind, label, Icon }) => (
        <button
          key={kind}
          type="button"
          className={buttonClass}
          aria-label={t(label)}
          title={t(label)}
          {...press({ kind })}
        >
          <Icon aria-hidden size={18} />
        </button>
      ))}
    </div>,
    document.body,
  );
}
