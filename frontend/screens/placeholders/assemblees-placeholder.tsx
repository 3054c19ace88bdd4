import { ScreenPlaceholder } from "./screen-placeholder";

export default function AssembleesPlaceholder() {
  return <ScreenPlaceholder titleKey="home.church" />;
}
