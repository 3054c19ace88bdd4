import { createContext, useContext, useMemo, useState, type ReactNode } from "react";

/** Where the sermon screens stand, shared by everything that opens a sermon. */
export interface SermonNavigation {
  number: string;
  fontSize: number;
  verseNumber: string;
  search: string;
}

interface SermonState extends SermonNavigation {
  setNumber: (number: string) => void;
  setFontSize: (fontSize: number) => void;
  setVerseNumber: (verseNumber: string) => void;
  setSearch: (search: string) => void;
}

const SermonContext = createContext<SermonState | undefined>(undefined);

export function SermonProvider({
  children,
  ...initial
}: SermonNavigation & { children: ReactNode }) {
  const [number, setNumber] = useState(initial.number);
  const [fontSize, setFontSize] = useState(initial.fontSize);
  const [verseNumber, setVerseNumber] = useState(initial.verseNumber);
  const [search, setSearch] = useState(initial.search);

  const value = useMemo<SermonState>(
    () => ({
      number,
      fontSize,
      verseNumber,
      search,
      setNumber,
      setFontSize,
      setVerseNumber,
      setSearch,
    }),
    [number, fontSize, verseNumber, search],
  );
  return <SermonContext.Provider value={value}>{children}</SermonContext.Provider>;
}

export function useSermon(): SermonState {
  const state = useContext(SermonContext);
  if (!state) throw new Error("useSermon must be used inside SermonProvider");
  return state;
}
