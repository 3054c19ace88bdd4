import { ScreenPlaceholder } from "./screen-placeholder";

export default function BiographiesPlaceholder() {
  return <ScreenPlaceholder titleKey="home.biography" />;
}
