import { VerseSearchDialog } from "../../features/sermons/verse-search/verse-search-dialog";

export interface VerseSearchSlotProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
}

/** Where the verse search dialog of the sermon screens goes; it lives as long as the layout. */
export function VerseSearchSlot(props: VerseSearchSlotProps) {
  return <VerseSearchDialog {...props} />;
}
