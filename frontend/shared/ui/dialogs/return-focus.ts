import { useRef, type RefObject } from "react";

/**
 * Our dialogs open from code rather than from a trigger element, so the dialog library does not
 * know where focus came from. This remembers the element focused when a dialog opens and gives
 * focus back to it when the dialog closes; to `fallback` when that element has gone meanwhile (a
 * menu row, when the menu closed under the dialog), rather than to the page itself.
 */
export function useReturnFocus(fallback?: RefObject<HTMLElement | null>) {
  const previous = useRef<HTMLElement | null>(null);
  return {
    onOpenAutoFocus: () => {
      const active = document.activeElement;
      previous.current = active instanceof HTMLElement && active !== document.body ? active : null;
    },
    onCloseAutoFocus: (event: Event) => {
      event.preventDefault();
      if (previous.current?.isConnected) previous.current.focus();
      else fallback?.current?.focus();
    },
  };
}
