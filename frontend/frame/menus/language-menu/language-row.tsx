import { Download, RotateCcw, Trash2 } from "lucide-react";
import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import type { LanguageEntry } from "./use-language-list";

interface LanguageRowProps {
  language: LanguageEntry;
  onChoose: (language: LanguageEntry) => void;
  onDownload: (language: LanguageEntry) => void;
  onDelete: (language: LanguageEntry) => void;
}

export function LanguageRow({ language, onChoose, onDownload, onDelete }: LanguageRowProps) {
  const { t } = useTranslation();
  // Deleted by keyboard, the delete button goes and the download button takes its place: the
  // focus moves to it rather than falling to the page.
  const refocus = useRef(false);
  const downloadButton = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    if (language.exist || !refocus.current) return;
    refocus.current = false;
    downloadButton.current?.focus();
  }, [language.exist]);
  return (
    <li dir="auto" className="flex items-center gap-2 py-1">
      <button
        type="button"
        onClick={() => onChoose(language)}
        className="flex flex-1 cursor-pointer items-center gap-2 rounded px-1 text-start hover:bg-white/50"
      >
        <img src={language.icon} alt="" className="h-4 w-6 object-cover" />
        <span>{language.name}</span>
      </button>
      {language.exist ? (
        <>
          {language.currentUpdate ? (
            <button
              type="button"
              aria-label={`${t("home.update_button_message")} ${language.name}`}
              data-action="update"
              onClick={() => onDownload(language)}
              className="cursor-pointer text-ocean"
            >
              <RotateCcw aria-hidden="true" size={16} />
            </button>
          ) : null}
          <button
            type="button"
            aria-label={t("button.delete_language", { language: language.name })}
            data-action="delete"
            onClick={(event) => {
              refocus.current = document.activeElement === event.currentTarget;
              onDelete(language);
            }}
            className="cursor-pointer text-red-600"
          >
            <Trash2 aria-hidden="true" size={16} />
          </button>
        </>
      ) : (
        <button
          ref={downloadButton}
          type="button"
          aria-label={`${t("button.download")} ${language.name}`}
          data-action="download"
          onClick={() => onDownload(language)}
          className="cursor-pointer text-ocean"
        >
          <Download aria-hidden="true" size={16} />
        </button>
      )}
    </li>
  );
}
