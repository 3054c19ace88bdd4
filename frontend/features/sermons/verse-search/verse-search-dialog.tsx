// The search through the verses of every sermon of the language, opened from the header. It
// stays mounted while closed, so reopening shows the same text and hits.
import { Search, X } from "lucide-react";
import { Dialog } from "radix-ui";
import { useCallback, useDeferredValue, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { useSermon } from "../../../shared/lib/reading/sermon-provider";
import { askForVerse } from "../../../shared/lib/reading/verse-request";
import { useTextSize } from "../../../shared/lib/settings/text-size";
import { useLanguage } from "../../../shared/lib/i18n/language-context";
import type { VerseHit } from "../../../shared/lib/queries/content-types";
import { useReturnFocus } from "../../../shared/ui/dialogs/return-focus";
import { requestVerseFocus, verseFocusWanted, focusWantedVerse } from "../reader/verse-focus";
import { searchTerms } from "../../../shared/lib/text-fold/search-terms";
import { ExactAccentsSwitch } from "./exact-accents-switch";
import { useVerseHits } from "./use-verse-hits";
import { VerseHitList } from "./verse-hit-list";

export interface VerseSearchDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
}

const iconButton =
  "inline-flex size-8 shrink-0 cursor-pointer items-center justify-center rounded-full focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none";

export function VerseSearchDialog({ open, onOpenChange }: VerseSearchDialogProps) {
  const { t } = useTranslation();
  const { lng } = useLanguage();
  const { setNumber, setVerseNumber } = useSermon();
  const { textSize } = useTextSize();
  const navigate = useNavigate();
  const field = useRef<HTMLInputElement>(null);
  // Opened by a shortcut as often as by its button: focus goes back to wherever it was.
  const returnFocus = useReturnFocus();
  const [text, setText] = useState("");
  const [exact, setExact] = useState(false);
  // Marks follow the field, but never hold up the keystroke that changed it.
  const typed = useDeferredValue(text);
  const marks = useMemo(() => searchTerms(typed), [typed]);
  const { count, countKnown, hitAt, showRange, loading, failed, answered } = useVerseHits(
    lng,
    text,
    exact,
  );

  const choose = useCallback(
    (hit: VerseHit) => {
      askForVerse(String(hit.number));
      setNumber(String(hit.sermon_number));
      setVerseNumber(String(hit.number));
      requestVerseFocus(String(hit.sermon_number), String(hit.number));
      onOpenChange(false);
      void navigate("/sermons");
    },
    [setNumber, setVerseNumber, onOpenChange, navigate],
  );

  let state: string | undefined;
  if (loading) state = t("home.waiting");
  else if (failed) state = t("home.search_not_found_title");
  else if (text !== "" && answered && count === 0) state = `${t("table.no_result")}...`;

  return (
    <Dialog.Root open={open} onOpenChange={onOpenChange}>
      <Dialog.Portal>
        <Dialog.Overlay className="fixed inset-0 z-50 bg-black/50" />
        <Dialog.Content
          aria-describedby={undefined}
          onOpenAutoFocus={(event) => {
            returnFocus.onOpenAutoFocus();
            event.preventDefault();
            field.current?.focus();
          }}
          onCloseAutoFocus={(event) => {
            // A hit chosen: the focus goes to its verse rather than back where it was.
            if (!verseFocusWanted()) return returnFocus.onCloseAutoFocus(event);
            event.preventDefault();
            focusWantedVerse();
          }}
          className="fixed top-[5vh] left-1/2 z-50 flex max-h-[90vh] w-[calc(100vw-2rem)] max-w-[56rem] -translate-x-1/2 flex-col gap-3 rounded-lg border-2 border-ocean bg-sand p-4 text-ink shadow-lg dark:border-white dark:bg-neutral-800"
        >
          <Dialog.Title className="sr-only">{t("button.search")}</Dialog.Title>
          <div className="flex items-center gap-2 border-b border-line pb-3">
            <Search aria-hidden="true" size={20} className="shrink-0 text-accent" />
            <input
              ref={field}
              type="text"
              dir="auto"
              role="searchbox"
              aria-label={t("button.search")}
              placeholder={t("button.search")}
              value={text}
              onChange={(e) => setText(e.target.value)}
              onKeyDown={(e) => {
                if (e.key !== "ArrowDown" || count === 0) return;
                e.preventDefault();
                e.currentTarget
                  .closest("[role=dialog]")
                  ?.querySelector<HTMLElement>('[data-index="0"] button')
                  ?.focus();
              }}
              className="min-w-0 flex-1 rounded-md border border-line bg-white px-3 py-2 text-black focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none dark:bg-neutral-700 dark:text-white"
            />
            {text !== "" ? (
              <button
                type="button"
                aria-label={t("button.reset")}
                onClick={() => {
                  setText("");
                  field.current?.focus();
                }}
                className={`${iconButton} text-accent hover:bg-white/60 dark:hover:bg-neutral-700`}
              >
                <X aria-hidden="true" size={18} />
              </button>
            ) : null}
            <Dialog.Close
              aria-label={t("button.close")}
              className={`${iconButton} bg-red-600 text-white hover:bg-red-700`}
            >
              <X aria-hidden="true" size={18} />
            </Dialog.Close>
          </div>
          <ExactAccentsSwitch exact={exact} onExactChange={setExact} />
          {/* Shown, and read out politely: the state, or how many hits there are. */}
          <div role="status" aria-live="polite" aria-atomic="true">
            {state !== undefined ? (
              <p dir="auto" className="px-3 py-2 text-center">
                {state}
              </p>
            ) : count > 0 && countKnown ? (
              <p data-testid="verse-hit-count" className="px-3 text-sm">
                {t("search.hits", { count })}
              </p>
            ) : null}
          </div>
          {count > 0 ? (
            <VerseHitList
              count={count}
              hitAt={hitAt}
              showRange={showRange}
              marks={marks}
              exact={exact}
              fontSize={textSize}
              onChoose={choose}
              onLeaveTop={() => field.current?.focus()}
            />
          ) : null}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
