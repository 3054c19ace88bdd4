// The one shared language selection. Changing it switches the catalogue in i18next at the same
// moment when the catalogue is loaded (pointing at a flag or opening the language menu loads
// it), else as soon as it is; every text on screen (looked up through react-i18next) follows, and
// so does the page's lang attribute (page-language.ts). The page stays left to right.
import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from "react";
import { hasCatalogue } from "./catalogues";
import { i18n, initI18n, loadCatalogue } from "./i18n";
import {
  DEFAULT_SELECTION,
  readStoredSelection,
  selectionOf,
  storeSelection,
  type LanguageChoice,
  type LanguageSelection,
} from "./language";

export interface LanguageContextValue extends LanguageSelection {
  setDefaultLangue: (choice: LanguageChoice) => void;
}

const LanguageContext = createContext<LanguageContextValue | null>(null);

let wanted: string | undefined;

function applyCatalogue(code: string): void {
  initI18n();
  wanted = code;
  const change = () => {
    // A later choice made while this catalogue loaded wins.
    if (wanted === code && i18n.language !== code) void i18n.changeLanguage(code);
  };
  // A loaded catalogue, or a code that names none (English shows), changes before this returns.
  if (i18n.hasResourceBundle(code, "translation") || !hasCatalogue(code)) change();
  else void loadCatalogue(code).then(change);
}

// The stored choice is applied before the first render, so neither English texts nor the
// default locale's queries flash by before the user's language takes over.
function startingSelection(storage: Storage): LanguageSelection {
  const selection = readStoredSelection(storage) ?? DEFAULT_SELECTION;
  applyCatalogue(selection.webTranslation);
  return selection;
}

export function LanguageProvider({
  children,
  storage = window.localStorage,
}: {
  children: ReactNode;
  /** Where the choice is kept; the web view's local storage unless a test passes its own. */
  storage?: Storage;
}) {
  const [selection, setSelection] = useState<LanguageSelection>(() => startingSelection(storage));

  const setDefaultLangue = useCallback(
    (choice: LanguageChoice) => {
      setSelection(selectionOf(choice));
      applyCatalogue(choice.translation);
      storeSelection(storage, choice);
    },
    [storage],
  );

  const value = useMemo(() => ({ ...selection, setDefaultLangue }), [selection, setDefaultLangue]);
  return <LanguageContext.Provider value={value}>{children}</LanguageContext.Provider>;
}

export function useLanguage(): LanguageContextValue {
  const value = useContext(LanguageContext);
  if (value === null) throw new Error("useLanguage must be used inside LanguageProvider");
  return value;
}
