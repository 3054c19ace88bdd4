import { SearchCode } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { headerToolClass } from "./header-tool-style";
import { VerseSearchSlot } from "./verse-search-slot";

/** Opens the search through the verses of every sermon of the current language. */
export function VerseSearchButton() {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  return (
    <>
      <button
        type="button"
        className={headerToolClass}
        onClick={() => setOpen(true)}
        aria-label={t("button.search")}
        aria-haspopup="dialog"
        title={t("button.search")}
      >
        <SearchCode aria-hidden="true" size={16} />
      </button>
      <VerseSearchSlot open={open} onOpenChange={setOpen} />
    </>
  );
}
