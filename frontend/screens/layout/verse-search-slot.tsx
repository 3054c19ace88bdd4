export interface VerseSearchSlotProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
}

/** Where the verse search dialog of the sermon screens goes; it lives as long as the layout. */
export function VerseSearchSlot(_props: VerseSearchSlotProps) {
  return null;
}
