import { ScreenPlaceholder } from "./screen-placeholder";

export default function SermonsPlaceholder() {
  return <ScreenPlaceholder titleKey="home.sermon" />;
}
