import { useTranslation } from "react-i18next";

/** Holds a screen's place in the route table until the screen itself is built. */
export function ScreenPlaceholder({ titleKey }: { titleKey: string }) {
  const { t } = useTranslation();
  return <h1 className="text-2xl font-semibold">{t(titleKey)}</h1>;
}
