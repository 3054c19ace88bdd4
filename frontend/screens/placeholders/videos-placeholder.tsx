import { ScreenPlaceholder } from "./screen-placeholder";

export default function VideosPlaceholder() {
  return <ScreenPlaceholder titleKey="home.videos" />;
}
