import type { MediaItem } from "../../shared/lib/queries/content-types";
import { settings } from "../../shared/lib/settings/app-settings";
import { DescriptionDialog } from "../../shared/ui/media-gallery/description-dialog";
import { EmbeddedPlayer } from "./embedded-player";
import { embedAddress, videoOf } from "./video-address";

/** Descriptions of this many characters or fewer get no "See more". */
const SHORT_DESCRIPTION = 10;

export function VideoCard({ video }: { video: MediaItem }) {
  const ref = videoOf(video.url);
  const title = video.title ?? "";
  return (
    <article className="flex flex-col gap-2 overflow-hidden rounded-xl bg-white/60 pb-3 shadow-md dark:bg-neutral-800">
      {/* An address with no video id gives an empty box. */}
      {ref ? (
        <EmbeddedPlayer src={embedAddress(settings().videoEmbedBase, ref)} title={title} />
      ) : (
        <div className="h-[400px] w-full" />
      )}
      <h2 dir="auto" className="px-3 text-lg font-semibold">
        {title}
      </h2>
      {Array.from(video.description ?? "").length > SHORT_DESCRIPTION ? (
        <div className="px-3">
          <DescriptionDialog description={video.description ?? ""} />
        </div>
      ) : null}
    </article>
  );
}
