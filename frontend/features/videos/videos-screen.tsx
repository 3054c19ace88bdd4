import { listVideos } from "../../shared/lib/queries/media";
import { MediaGallery } from "../../shared/ui/media-gallery/media-gallery";
import { useMediaPage } from "../../shared/ui/media-gallery/use-media-page";
import { VideoCard } from "./video-card";

const VIDEO_SEARCH_DELAY_MS = 1000;

/** The videos of the current language, newest first, inactive videos included. */
export default function VideosScreen() {
  const page = useMediaPage("videos", listVideos, VIDEO_SEARCH_DELAY_MS);
  return (
    <MediaGallery
      titleKey="home.videos"
      page={page}
      card={(video) => <VideoCard video={video} />}
    />
  );
}
