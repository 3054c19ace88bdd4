import { ScreenPlaceholder } from "./screen-placeholder";

export default function PhotosPlaceholder() {
  return <ScreenPlaceholder titleKey="home.photos" />;
}
