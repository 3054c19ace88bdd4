import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useState,
  type ReactNode,
} from "react";

const storageKey = "download_history";
const rereadIntervalMs = 1000;

interface DownloadHistoryState {
  /** The stored download records, in history order; their shape belongs to the offline-files module. */
  entries: readonly unknown[];
  /** Reads the list again now rather than at the next tick. */
  reload: () => void;
}

const DownloadHistoryContext = createContext<DownloadHistoryState | undefined>(undefined);

function readStoredText(): string {
  try {
    return localStorage.getItem(storageKey) ?? "[]";
  } catch {
    return "[]";
  }
}

function parseEntries(text: string): unknown[] {
  try {
    const value: unknown = JSON.parse(text);
    return Array.isArray(value) ? value : [];
  } catch {
    return [];
  }
}

/**
 * Offers the download history kept in local storage. Downloads rewrite the stored list from
 * anywhere, so it is read again every second; the entries change only when the stored text does,
 * so an unchanged list does not re-render its readers.
 */
export function DownloadHistoryProvider({ children }: { children: ReactNode }) {
  const [text, setText] = useState(readStoredText);
  const reload = useCallback(() => setText(readStoredText()), []);

  useEffect(() => {
    const timer = window.setInterval(reload, rereadIntervalMs);
    return () => window.clearInterval(timer);
  }, [reload]);

  const value = useMemo(() => ({ entries: parseEntries(text), reload }), [text, reload]);
  return (
    <DownloadHistoryContext.Provider value={value}>{children}</DownloadHistoryContext.Provider>
  );
}

export function useDownloadHistory(): DownloadHistoryState {
  const state = useContext(DownloadHistoryContext);
  if (!state) throw new Error("useDownloadHistory must be used inside DownloadHistoryProvider");
  return state;
}
