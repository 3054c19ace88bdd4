import { listPhotos } from "../../shared/lib/queries/media";
import { MediaGallery } from "../../shared/ui/media-gallery/media-gallery";
import { useMediaPage } from "../../shared/ui/media-gallery/use-media-page";
import { PhotoCard } from "./photo-card";

const PHOTO_SEARCH_DELAY_MS = 300;

/** The photo gallery of the current language, newest first, inactive photos included. */
export default function PhotosScreen() {
  const page = useMediaPage("photos", listPhotos, PHOTO_SEARCH_DELAY_MS);
  return (
    <MediaGallery
      titleKey="home.photos"
      page={page}
      card={(photo) => <PhotoCard photo={photo} />}
    />
  );
}
