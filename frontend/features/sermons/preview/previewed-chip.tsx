// A concordance chip (or a sermon named in a note) with its preview: the card opens when the pointer rests on the chip for
// HOVER_DELAY_MS or when the chip takes the focus, and closes on Escape or when both leave.
// Activating a chip whose target does not exist opens the card, which says so, instead.
import { useCallback, useEffect, useId, useRef, useState } from "react";
import type { Reference } from "../queries/concordance";
import { PreviewCard } from "./preview-card";
import { leadsNowhere } from "./preview-state";
import { useReferencePreview } from "./use-reference-preview";

export const HOVER_DELAY_MS = 400;

export interface PreviewedChipProps {
  reference: Reference;
  /** The content locale the target is looked up in: the chip's own column. */
  locale: string;
  /** The reader's search, marked in the preview as in the verses. */
  search: string;
  markClass: string;
  chipClass: string;
  onChoose: (reference: Reference) => void;
  /** Within running text (a sermon named in a note) rather than an item of a row of chips. */
  inline?: boolean;
}

export function PreviewedChip(props: PreviewedChipProps) {
  const { reference, onChoose } = props;
  const [open, setOpen] = useState(false);
  const [wanted, setWanted] = useState(false);
  const timer = useRef<number | undefined>(undefined);
  const cardId = useId();
  const { state, settle } = useReferencePreview(
    props.locale,
    reference,
    wanted || open,
    props.search,
    props.markClass,
  );

  const stopTimer = () => window.clearTimeout(timer.current);
  useEffect(() => stopTimer, []);
  const close = useCallback(() => {
    stopTimer();
    setWanted(false);
    setOpen(false);
  }, []);

  // Escape closes the card wherever the keyboard's focus is.
  useEffect(() => {
    if (!open) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") close();
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, [open, close]);

  // A look-up under way (the pointer or the focus came first, as they do for a person) is
  // awaited; otherwise the chip leads on at once, as it always has.
  const choose = async () => {
    stopTimer();
    const settled = state.kind === "loading" && (wanted || open) ? await settle() : state;
    if (leadsNowhere(settled)) {
      setOpen(true);
      return;
    }
    close();
    onChoose(reference);
  };

  const Wrapper = props.inline ? "span" : "li";
  return (
    <Wrapper
      className={props.inline ? "relative inline-block" : "relative"}
      onPointerEnter={() => {
        setWanted(true);
        stopTimer();
        timer.current = window.setTimeout(() => setOpen(true), HOVER_DELAY_MS);
      }}
      onPointerLeave={close}
      onFocus={() => setOpen(true)}
      onBlur={(event) => {
        if (!event.currentTarget.contains(event.relatedTarget as Node | null)) close();
      }}
    >
      <button
        type="button"
        className={props.chipClass}
        aria-describedby={open ? cardId : undefined}
        onClick={() => void choose()}
      >
        {reference.label}
      </button>
      {open ? (
        <PreviewCard id={cardId} reference={reference} state={state} onOpen={() => void choose()} />
      ) : null}
    </Wrapper>
  );
}
