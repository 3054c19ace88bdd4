// Who hears that a content database was replaced on disk while the program runs: whatever shows
// content read from it must read it again.
type Listener = (locale: string, isCommon: boolean) => void;

const listeners = new Set<Listener>();

export function onDatabaseReplaced(listener: Listener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

export function announceDatabaseReplaced(locale: string, isCommon: boolean): void {
  for (const listener of listeners) listener(locale, isCommon);
}
