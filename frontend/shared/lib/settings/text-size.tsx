// The size of the reading text on every screen that shows it (sermons, verse search, hymns'
// lyrics, the biography). Apart from where the reader stands, so that a change of sermon or
// verse does not re-render what only follows the size, nor the other way round.
import { createContext, useContext, useMemo, useState, type ReactNode } from "react";

/** Pixels. */
const DEFAULT_TEXT_SIZE = 16;

interface TextSizeState {
  textSize: number;
  setTextSize: (size: number) => void;
}

const TextSizeContext = createContext<TextSizeState | undefined>(undefined);

export function TextSizeProvider({
  initial = DEFAULT_TEXT_SIZE,
  children,
}: {
  initial?: number;
  children: ReactNode;
}) {
  const [textSize, setTextSize] = useState(initial);
  const value = useMemo(() => ({ textSize, setTextSize }), [textSize]);
  return <TextSizeContext.Provider value={value}>{children}</TextSizeContext.Provider>;
}

export function useTextSize(): TextSizeState {
  const state = useContext(TextSizeContext);
  if (!state) throw new Error("useTextSize must be used inside TextSizeProvider");
  return state;
}
