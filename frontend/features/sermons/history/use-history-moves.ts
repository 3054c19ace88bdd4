// Back and forward through the history while the reader is shown: its band's buttons, Alt+Left
// and Alt+Right, and the mouse's own back and forward buttons.
import { useCallback, useEffect, useLayoutEffect, useRef, useSyncExternalStore } from "react";
import { listen } from "../../../shared/lib/bridge/events";
import { readingHistory } from "./history-keeper";
import { historyButton, historyKey } from "./history-keys";
import { canMove, type Step } from "./history-steps";

/** The host's event for the mouse's back and forward buttons: { direction: -1 | 1 }. */
export const HISTORY_BUTTON_EVENT = "history_button";

export interface HistoryMoves {
  canBack: boolean;
  canForward: boolean;
  back: () => void;
  forward: () => void;
}

/** `go` shows a step of the history. */
export function useHistoryMoves(lng: string, go: (step: Step) => void): HistoryMoves {
  const keeper = readingHistory();
  const history = useSyncExternalStore(keeper.subscribe, keeper.current);
  const show = useRef(go);
  useLayoutEffect(() => {
    show.current = go;
  });
  const moveBy = useCallback(
    (direction: -1 | 1) => {
      const step = keeper.step(lng, direction);
      if (step) show.current(step);
    },
    [keeper, lng],
  );

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const direction = historyKey(event);
      if (direction === undefined) return;
      event.preventDefault();
      moveBy(direction);
    };
    // The web view would otherwise take those buttons for its own page history.
    const onButton = (event: MouseEvent) => {
      const direction = historyButton(event.button);
      if (direction === undefined) return;
      event.preventDefault();
      if (event.type === "mouseup") moveBy(direction);
    };
    window.addEventListener("keydown", onKeyDown);
    for (const type of ["mousedown", "mouseup", "auxclick"])
      window.addEventListener(type, onButton as EventListener);
    return () => {
      window.removeEventListener("keydown", onKeyDown);
      for (const type of ["mousedown", "mouseup", "auxclick"])
        window.removeEventListener(type, onButton as EventListener);
    };
  }, [moveBy]);

  // Under the host the mouse's buttons reach the page as its event: the web view tells them apart
  // from no other press.
  useEffect(() => {
    let live = true;
    let stop: (() => void) | undefined;
    listen(HISTORY_BUTTON_EVENT, ({ payload }) => {
      const direction = (payload as { direction?: unknown } | null)?.direction;
      if (direction === -1 || direction === 1) moveBy(direction);
    })
      .then((stopListening) => {
        if (live) stop = stopListening;
        else stopListening();
      })
      .catch((error: unknown) =>
        console.error("Cannot follow the mouse's history buttons:", error),
      );
    return () => {
      live = false;
      stop?.();
    };
  }, [moveBy]);

  return {
    canBack: canMove(history, lng, -1),
    canForward: canMove(history, lng, 1),
    back: () => moveBy(-1),
    forward: () => moveBy(1),
  };
}
