import { memo } from "react";
import type { Sermon } from "../queries/sermon-schema";
import { RowAudioControl } from "../../../shared/ui/row-audio-control/row-audio-control";
import { ReadMark } from "../read-marks/read-mark";

/** Marks the button that opens a sermon, which the list's arrow keys move between. */
export const SERMON_CHOICE = "data-sermon-choice";

/** What a screen reader says for a sermon: its heading lines, in the order they are shown. */
function sermonLabel(
  sermon: Pick<Sermon, "chapter" | "number" | "title" | "sub_title" | "publication_date">,
): string {
  return [
    `${sermon.chapter} (Tl.${sermon.number})`,
    sermon.publication_date,
    sermon.title,
    sermon.sub_title,
  ]
    .filter(Boolean)
    .join(", ");
}

export interface SermonItemProps {
  sermon: Sermon;
  current: boolean;
  kept: boolean;
  onChoose: (sermon: Sermon) => void;
  onDownloadStarted: () => void;
  onDownloaded: () => void;
  read?: boolean;
  heard?: boolean;
  onUnread?: (sermon: Sermon) => void;
}

/** One sermon of the navigator: its heading lines, then its audio controls when it has audio. */
export const SermonItem = memo(function SermonItem({
  sermon,
  current,
  kept,
  onChoose,
  onDownloadStarted,
  onDownloaded,
  read = false,
  heard = false,
  onUnread,
}: SermonItemProps) {
  return (
    <li
      dir="auto"
      className="flex flex-col gap-1 border-b border-line/30 px-3 py-2 [contain-intrinsic-size:auto_7rem] [content-visibility:auto]"
    >
      <button
        type="button"
        {...{ [SERMON_CHOICE]: "" }}
        // Named outright: an item scrolled out of view skips its layout, and with it the name
        // a screen reader would otherwise compute from the lines inside.
        aria-label={sermonLabel(sermon)}
        aria-current={current ? "true" : undefined}
        onClick={() => onChoose(sermon)}
        className="flex w-full cursor-pointer flex-col gap-0.5 rounded-md p-1 text-start hover:bg-white/50 focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none aria-[current=true]:bg-white/70 dark:hover:bg-neutral-700 dark:aria-[current=true]:bg-neutral-700"
      >
        <span className="flex w-full items-baseline justify-between gap-2">
          <span className="font-medium text-blue-700 dark:text-blue-300">
            {sermon.chapter} (Tl.{sermon.number})
          </span>
          {sermon.publication_date ? (
            <span className="shrink-0 text-xs text-blue-700 dark:text-blue-300">
              {sermon.publication_date}
            </span>
          ) : null}
        </span>
        <span className="line-clamp-2 w-[260px] max-w-full font-medium">{sermon.title}</span>
        {sermon.sub_title ? <span className="line-clamp-2 text-xs">{sermon.sub_title}</span> : null}
      </button>
      <ReadMark
        read={read}
        heard={heard}
        sermonLabel={`Tl.${sermon.number}`}
        onUnread={() => onUnread?.(sermon)}
      />
      {sermon.audio ? (
        <div className="flex justify-end">
          <RowAudioControl
            row={sermon}
            category="Sermons"
            downloaded={kept}
            onDownloadStarted={onDownloadStarted}
            onDownloaded={onDownloaded}
          />
        </div>
      ) : null}
    </li>
  );
});
