// The actions cell of a hymn: its audio (play and keep) and the way to its lyrics. Each row shown
// loads its album (again once its audio has been kept); the on-disk check is the audio control's.
import { CirclePlus } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useLanguage } from "../../shared/lib/i18n/language-context";
import type { Hymn } from "../../shared/lib/queries/content-types";
import { RowAudioControl } from "../../shared/ui/row-audio-control/row-audio-control";
import { useHymnAlbum } from "./use-hymn-lists";

export interface HymnActionsProps {
  hymn: Hymn;
  onLyrics: (hymn: Hymn) => void;
}

const lyricsClass =
  "inline-flex cursor-pointer items-center rounded-sm text-ocean focus-visible:ring-2 " +
  "focus-visible:ring-accent focus-visible:outline-none dark:text-white";

export function HymnActions({ hymn, onLyrics }: HymnActionsProps) {
  const { t } = useTranslation();
  const { lng } = useLanguage();
  const { refetch } = useHymnAlbum(lng, hymn.album_id);
  if (!hymn.audio && !hymn.content) return null;
  // Two slots of fixed width, kept when empty: each icon keeps its place from row to row.
  return (
    <span className="inline-grid grid-cols-[5rem_1.25rem] items-center gap-3">
      {hymn.audio ? (
        <RowAudioControl row={hymn} category="Hymns" onDownloaded={() => void refetch()} />
      ) : (
        <span />
      )}
      {hymn.content ? (
        <button
          type="button"
          className={lyricsClass}
          aria-label={`${t("button.see_more")} ${hymn.title}`}
          title={t("button.see_more")}
          onClick={() => onLyrics(hymn)}
        >
          <CirclePlus aria-hidden size={20} />
        </button>
      ) : null}
    </span>
  );
}
