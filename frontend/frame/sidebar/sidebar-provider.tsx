import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
  type RefObject,
} from "react";

const narrowQuery = "(max-width: 767px)";

interface SidebarState {
  /** Width of the expanded sidebar, in pixels. */
  width: number;
  /** Expanded (true) or collapsed to the icon rail; starts expanded at every launch. */
  open: boolean;
  setOpen: (open: boolean) => void;
  /** In narrow windows the sidebar is an overlay sheet instead. */
  isNarrow: boolean;
  openSheet: boolean;
  setOpenSheet: (open: boolean) => void;
  toggleSidebar: () => void;
  /** The header's toggle, where focus goes when the panel that held it hides. */
  toggleRef: RefObject<HTMLButtonElement | null>;
}

const SidebarContext = createContext<SidebarState | undefined>(undefined);

function useIsNarrow(): boolean {
  const [narrow, setNarrow] = useState(
    () => typeof window.matchMedia === "function" && window.matchMedia(narrowQuery).matches,
  );
  useEffect(() => {
    if (typeof window.matchMedia !== "function") return;
    const query = window.matchMedia(narrowQuery);
    const onChange = () => setNarrow(query.matches);
    query.addEventListener("change", onChange);
    return () => query.removeEventListener("change", onChange);
  }, []);
  return narrow;
}

// Kept for the run: the frame leaves with the landing page and comes back as it was.
let openInRun = true;

export function SidebarProvider({ width, children }: { width: number; children: ReactNode }) {
  const [open, setOpenState] = useState(openInRun);
  const setOpen = useCallback((next: boolean | ((was: boolean) => boolean)) => {
    setOpenState((was) => (openInRun = typeof next === "function" ? next(was) : next));
  }, []);
  const [openSheet, setOpenSheet] = useState(false);
  const isNarrow = useIsNarrow();
  const toggleRef = useRef<HTMLButtonElement | null>(null);

  const toggleSidebar = useCallback(() => {
    if (isNarrow) setOpenSheet((value) => !value);
    else setOpen((value) => !value);
  }, [isNarrow, setOpen]);

  // Ctrl+B (Cmd+B) toggles the sidebar anywhere in the window.
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key.toLowerCase() === "b" && (event.ctrlKey || event.metaKey)) {
        event.preventDefault();
        toggleSidebar();
      }
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [toggleSidebar]);

  const value = useMemo<SidebarState>(
    () => ({ width, open, setOpen, isNarrow, openSheet, setOpenSheet, toggleSidebar, toggleRef }),
    [width, open, setOpen, isNarrow, openSheet, toggleSidebar],
  );
  return <SidebarContext.Provider value={value}>{children}</SidebarContext.Provider>;
}

export function useSidebar(): SidebarState {
  const state = useContext(SidebarContext);
  if (!state) throw new Error("useSidebar must be used inside SidebarProvider");
  return state;
}
