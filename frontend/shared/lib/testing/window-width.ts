// jsdom lays nothing out and has no matchMedia, so window width is simulated here: a stand-in
// matchMedia that answers "(max-width: Npx)" queries from a width the test sets, and tells its
// listeners when the width changes, as a browser does on resizing.
import { vi } from "vitest";

type Listener = (event: MediaQueryListEvent) => void;

export interface WindowWidth {
  resize: (width: number) => void;
  restore: () => void;
}

export function simulateWindowWidth(initial: number): WindowWidth {
  let width = initial;
  const lists: { query: string; listeners: Set<Listener>; matches: () => boolean }[] = [];

  const matches = (query: string) => {
    const max = /max-width:\s*(\d+)px/.exec(query);
    const min = /min-width:\s*(\d+)px/.exec(query);
    return (!max || width <= Number(max[1])) && (!min || width >= Number(min[1]));
  };

  vi.stubGlobal("matchMedia", (query: string): MediaQueryList => {
    const listeners = new Set<Listener>();
    const entry = { query, listeners, matches: () => matches(query) };
    lists.push(entry);
    return {
      media: query,
      get matches() {
        return entry.matches();
      },
      onchange: null,
      addEventListener: (_type: string, listener: Listener) => listeners.add(listener),
      removeEventListener: (_type: string, listener: Listener) => listeners.delete(listener),
      addListener: (listener: Listener) => listeners.add(listener),
      removeListener: (listener: Listener) => listeners.delete(listener),
      dispatchEvent: () => true,
    } as unknown as MediaQueryList;
  });

  return {
    resize(next) {
      width = next;
      for (const entry of lists) {
        const event = { matches: entry.matches(), media: entry.query } as MediaQueryListEvent;
        for (const listener of entry.listeners) listener(event);
      }
    },
    restore() {
      vi.unstubAllGlobals();
    },
  };
}
