import { useState } from "react";
import { useTranslation } from "react-i18next";
import type { MediaItem } from "../../shared/lib/queries/content-types";
import { DescriptionDialog } from "../../shared/ui/media-gallery/description-dialog";
import { PhotoViewer } from "./photo-viewer";

/** The image cut to a 15 rem box, its caption (the title, else the description) and "See more". */
export function PhotoCard({ photo }: { photo: MediaItem }) {
  const { t } = useTranslation();
  const [viewing, setViewing] = useState(false);
  const caption = photo.title || photo.description || "";
  return (
    <article className="flex flex-col gap-2">
      <button
        type="button"
        // A photo without title or description still says what the button does.
        aria-label={caption ? undefined : t("button.fullscreen")}
        onClick={() => setViewing(true)}
        className="block h-60 w-full cursor-zoom-in overflow-hidden rounded-xl focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none"
      >
        {/* An image that cannot load leaves the box empty. */}
        <img src={photo.url} alt={caption} className="block h-auto w-full" />
      </button>
      <p dir="auto">{caption}</p>
      {photo.description ? <DescriptionDialog description={photo.description} /> : null}
      {viewing ? (
        <PhotoViewer url={photo.url} alt={caption} onClose={() => setViewing(false)} />
      ) : null}
    </article>
  );
}
