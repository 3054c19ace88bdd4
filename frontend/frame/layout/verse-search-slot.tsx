import {
  createContext,
  lazy,
  Suspense,
  useCallback,
  useContext,
  useState,
  type ReactNode,
} from "react";

// The dialog's module loads the first time it is asked for, never with the landing page.
const VerseSearchDialog = lazy(() =>
  import("./verse-search-with-queries").then((module) => ({
    default: module.VerseSearchWithQueries,
  })),
);

const OpenVerseSearch = createContext<(() => void) | undefined>(undefined);

/**
 * Where the verse search dialog goes: around every route, the landing page included, so once
 * opened it keeps its text and hits for the rest of the run.
 */
export function VerseSearchSlot({ children }: { children: ReactNode }) {
  const [open, setOpen] = useState(false);
  const [asked, setAsked] = useState(false);
  const openSearch = useCallback(() => {
    setAsked(true);
    setOpen(true);
  }, []);
  return (
    <OpenVerseSearch.Provider value={openSearch}>
      {children}
      {asked && (
        <Suspense fallback={null}>
          <VerseSearchDialog open={open} onOpenChange={setOpen} />
        </Suspense>
      )}
    </OpenVerseSearch.Provider>
  );
}

/** Opens the verse search of the surrounding slot. */
export function useOpenVerseSearch(): () => void {
  const open = useContext(OpenVerseSearch);
  if (!open) throw new Error("useOpenVerseSearch must be used inside VerseSearchSlot");
  return open;
}
