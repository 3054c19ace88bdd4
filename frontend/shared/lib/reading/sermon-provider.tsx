// Where the sermon screens stand (sermon, verse, search), shared by everything that opens a
// sermon. The text size is a setting of its own (settings/text-size).
import { createContext, useContext, useMemo, useState, type ReactNode } from "react";

/** Where the sermon screens stand, shared by everything that opens a sermon. */
export interface SermonNavigation {
  number: string;
  verseNumber: string;
  search: string;
}

interface SermonState extends SermonNavigation {
  setNumber: (number: string) => void;
  setVerseNumber: (verseNumber: string) => void;
  setSearch: (search: string) => void;
}

const SermonContext = createContext<SermonState | undefined>(undefined);

export function SermonProvider({
  children,
  ...initial
}: SermonNavigation & { children: ReactNode }) {
  const [number, setNumber] = useState(initial.number);
  const [verseNumber, setVerseNumber] = useState(initial.verseNumber);
  const [search, setSearch] = useState(initial.search);

  const value = useMemo<SermonState>(
    () => ({
      number,
      verseNumber,
      search,
      setNumber,
      setVerseNumber,
      setSearch,
    }),
    [number, verseNumber, search],
  );
  return <SermonContext.Provider value={value}>{children}</SermonContext.Provider>;
}

export function useSermon(): SermonState {
  const state = useContext(SermonContext);
  if (!state) throw new Error("useSermon must be used inside SermonProvider");
  return state;
}
