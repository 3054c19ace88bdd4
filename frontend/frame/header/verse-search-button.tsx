import { SearchCode } from "lucide-react";
import { useTranslation } from "react-i18next";
import { headerToolClass } from "./header-tool-style";

/** Opens the search through the verses of every sermon of the current language. */
export function VerseSearchButton({ onOpen }: { onOpen: () => void }) {
  const { t } = useTranslation();
  return (
    <button
      type="button"
      className={headerToolClass}
      onClick={onOpen}
      aria-label={t("button.search")}
      aria-haspopup="dialog"
      aria-keyshortcuts="Control+F Control+K"
      title={t("button.search")}
    >
      <SearchCode aria-hidden="true" size={16} />
    </button>
  );
}
