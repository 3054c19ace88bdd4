// The search box at the top of the header's list menus.
import { useTranslation } from "react-i18next";

export function MenuSearch({
  value,
  onChange,
  autoFocus = false,
}: {
  value: string;
  onChange: (text: string) => void;
  autoFocus?: boolean;
}) {
  const { t } = useTranslation();
  return (
    <input
      type="search"
      dir="auto"
      autoFocus={autoFocus}
      value={value}
      placeholder={t("button.search")}
      aria-label={t("button.search")}
      onChange={(event) => onChange(event.target.value)}
      // The menu's own keys (arrows, typing to find) must not take the box's letters.
      onKeyDown={(event) => event.stopPropagation()}
      className="mb-2 w-full rounded border border-ocean px-2 py-1 dark:bg-neutral-700"
    />
  );
}
