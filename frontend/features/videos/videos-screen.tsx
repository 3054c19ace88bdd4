import { useTranslation } from "react-i18next";
import { useOnline } from "../../shared/lib/hooks/use-online";
import { listVideos } from "../../shared/lib/queries/media";
import { MediaGallery } from "../../shared/ui/media-gallery/media-gallery";
import { useMediaPage } from "../../shared/ui/media-gallery/use-media-page";
import { VideoCard } from "./video-card";

const VIDEO_SEARCH_DELAY_MS = 1000;

/** The videos of the current language, newest first, inactive videos included. */
export default function VideosScreen() {
  const { t } = useTranslation();
  const page = useMediaPage("videos", listVideos, VIDEO_SEARCH_DELAY_MS);
  // The list is on disk but the players are not: say why their boxes stay empty.
  const online = useOnline();
  return (
    <MediaGallery
      titleKey="home.videos"
      page={page}
      card={(video) => <VideoCard video={video} />}
      notice={online ? null : t("home.videos_need_network")}
    />
  );
}
