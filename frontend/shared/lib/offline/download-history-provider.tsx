import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useState,
  type ReactNode,
} from "react";
import {
  clearDownloadHistory,
  failInterruptedDownloads,
  HISTORY_KEY,
  parseHistory,
  pullSharedHistory,
  removeHistoryEntries,
  writeHistory,
  type DownloadRecord,
} from "./download-history";

const rereadIntervalMs = 1000;

interface DownloadHistoryState {
  /** The stored download records, in history order. */
  history: readonly DownloadRecord[];
  /** Stores a whole new list. */
  setHistory: (records: readonly DownloadRecord[]) => void;
  /** Removes the records of one item. */
  clearHistory: (modelId: string | number) => void;
  /** Empties the history. */
  clearHistories: () => void;
  /** Reads the list again now rather than at the next tick. */
  refreshHistory: () => void;
  /** The same list as `history`. */
  entries: readonly DownloadRecord[];
  /** The same as `refreshHistory`. */
  reload: () => void;
}

const DownloadHistoryContext = createContext<DownloadHistoryState | undefined>(undefined);

function readStoredText(): string {
  try {
    return localStorage.getItem(HISTORY_KEY) ?? "[]";
  } catch {
    return "[]";
  }
}

function logged(action: () => void): void {
  try {
    action();
  } catch (error) {
    console.error("Cannot store the download history:", error);
  }
}

/**
 * Offers the download history kept in local storage. Downloads rewrite the stored list from
 * anywhere, so it is read again every second; the entries change only when the stored text does,
 * so an unchanged list does not re-render its readers.
 */
export function DownloadHistoryProvider({ children }: { children: ReactNode }) {
  // A list shown before the start's own look still has an earlier run's downloads as running.
  const [text, setText] = useState(() => {
    failInterruptedDownloads();
    return readStoredText();
  });
  const refreshHistory = useCallback(() => setText(readStoredText()), []);

  useEffect(() => {
    // Other copies' changes come in through the shared file.
    const tick = () => {
      refreshHistory();
      pullSharedHistory()
        .then(refreshHistory)
        .catch((error: unknown) =>
          console.error("Cannot read the shared download history:", error),
        );
    };
    const timer = window.setInterval(tick, rereadIntervalMs);
    return () => window.clearInterval(timer);
  }, [refreshHistory]);

  const setHistory = useCallback(
    (records: readonly DownloadRecord[]) => {
      logged(() => writeHistory(records));
      refreshHistory();
    },
    [refreshHistory],
  );
  const clearHistory = useCallback(
    (modelId: string | number) => {
      logged(() => removeHistoryEntries(modelId));
      refreshHistory();
    },
    [refreshHistory],
  );
  const clearHistories = useCallback(() => {
    logged(clearDownloadHistory);
    refreshHistory();
  }, [refreshHistory]);

  const value = useMemo(() => {
    const history = parseHistory(text);
    return {
      history,
      setHistory,
      clearHistory,
      clearHistories,
      refreshHistory,
      entries: history,
      reload: refreshHistory,
    };
  }, [text, setHistory, clearHistory, clearHistories, refreshHistory]);
  return (
    <DownloadHistoryContext.Provider value={value}>{children}</DownloadHistoryContext.Provider>
  );
}

export function useDownloadHistory(): DownloadHistoryState {
  const state = useContext(DownloadHistoryContext);
  if (!state) throw new Error("useDownloadHistory must be used inside DownloadHistoryProvider");
  return state;
}
