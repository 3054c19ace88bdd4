import { ScreenPlaceholder } from "./screen-placeholder";

export default function HymnsPlaceholder() {
  return <ScreenPlaceholder titleKey="home.hymns" />;
}
