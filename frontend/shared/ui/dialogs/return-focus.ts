import { useRef } from "react";

/**
 * Our dialogs open from code rather than from a trigger element, so the dialog library does not
 * know where focus came from. This remembers the element focused when a dialog opens and gives
 * focus back to it when the dialog closes.
 */
export function useReturnFocus() {
  const previous = useRef<HTMLElement | null>(null);
  return {
    onOpenAutoFocus: () => {
      const active = document.activeElement;
      previous.current = active instanceof HTMLElement && active !== document.body ? active : null;
    },
    onCloseAutoFocus: (event: Event) => {
      event.preventDefault();
      if (previous.current?.isConnected) previous.current.focus();
    },
  };
}
