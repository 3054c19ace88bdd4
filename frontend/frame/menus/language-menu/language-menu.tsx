import { ChevronDown, Languages } from "lucide-react";
import { Popover } from "radix-ui";
import { useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useSermon } from "../../../shared/lib/reading/sermon-provider";
import type { DownloadProgress } from "../../../shared/lib/data/download-progress";
import { loadAllCatalogues } from "../../../shared/lib/i18n/i18n";
import { useLanguage } from "../../../shared/lib/i18n/language-context";
import { deleteLanguage, downloadLanguage } from "../../../shared/lib/sync/language-actions";
import { canRetry, type FailureReason } from "../../../shared/lib/failures/failure-reason";
import { DownloadProgressDialog } from "../../../shared/ui/dialogs/download-progress-dialog";
import { failureText } from "../../../shared/lib/failures/failure-text";
import { MessageDialog } from "../../../shared/ui/dialogs/message-dialog";
import { MenuSearch } from "../menu-search";
import { LanguageRow } from "./language-row";
import { useLanguageList, type LanguageEntry } from "./use-language-list";
import { scrollingListClass } from "../../../shared/ui/scrolling-list";
import { fold } from "../../../shared/lib/text-fold/text-fold";

const NO_PROGRESS: DownloadProgress = { percent: 0, downloadSize: 0, totalSize: 0 };

// A white pill like the header's other tools. Its marks take the tools' colour: the header bar
// around it writes in white, which would vanish on the pill.
const TRIGGER_CLASS =
  "flex h-8 cursor-pointer items-center gap-1 rounded-full border border-gray-300 bg-white px-2 text-ocean shadow-xs hover:bg-gray-100 focus-visible:ring-2 focus-visible:ring-white focus-visible:ring-offset-2 focus-visible:ring-offset-indigo focus-visible:outline-none dark:text-neutral-800";

/** The header's language menu: choose, download, update or delete a content language. */
export function LanguageMenu() {
  const { t } = useTranslation();
  const { lng, setDefaultLangue } = useLanguage();
  const { setNumber, setVerseNumber } = useSermon();
  const { languages, waiting, rebuild } = useLanguageList(lng);
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState("");
  const [notInstalled, setNotInstalled] = useState(false);
  const [progressOpen, setProgressOpen] = useState(false);
  const [progress, setProgress] = useState<DownloadProgress>(NO_PROGRESS);
  const [failure, setFailure] = useState<{ language: LanguageEntry; reason: FailureReason }>();
  const cancelled = useRef(false);
  const trigger = useRef<HTMLButtonElement>(null);

  const current = languages.find((l) => l.lang === lng);
  const needle = fold(search);
  const shown = languages.filter((l) => fold(l.name).includes(needle));

  const choose = (language: LanguageEntry) => {
    if (!language.exist) {
      setNotInstalled(true);
      return;
    }
    setDefaultLangue(language);
    setNumber("1");
    setVerseNumber("");
    setOpen(false);
    setSearch("");
  };

  const download = async (language: LanguageEntry) => {
    cancelled.current = false;
    setProgress(NO_PROGRESS);
    setFailure(undefined);
    setProgressOpen(true);
    const outcome = await downloadLanguage(language.lang, {
      onProgress: setProgress,
      isCancelled: () => cancelled.current,
      update: language.exist ? language.currentUpdate : null,
    });
    if (outcome.state === "done") rebuild();
    else if (outcome.state === "failed") setFailure({ language, reason: outcome.reason });
  };

  const remove = async (language: LanguageEntry) => {
    try {
      await deleteLanguage(language.lang);
      rebuild();
    } catch {
      // Already logged; the list stays as it was.
    }
  };

  return (
    <>
      <Popover.Root
        open={open}
        onOpenChange={(next) => {
          setOpen(next);
          // The update check may have finished since the last build; show what it found. The
          // catalogues load as the menu opens, so that the choice changes every text at once.
          if (next) {
            rebuild();
            void loadAllCatalogues();
          }
        }}
      >
        <Popover.Trigger asChild>
          <button ref={trigger} type="button" aria-label={t("home.lng")} className={TRIGGER_CLASS}>
            {current ? (
              <img src={current.icon} alt={current.name} className="h-4 w-6 object-cover" />
            ) : (
              // Until the list names the current language there is no flag to show.
              <Languages aria-hidden="true" size={16} />
            )}
            {waiting.length > 0 && waiting.includes(lng) ? (
              <span
                data-testid="language-update-badge"
                className="flex size-4 items-center justify-center rounded-full bg-red-600 text-[10px] text-white"
              >
                {waiting.length}
              </span>
            ) : null}
            <ChevronDown
              aria-hidden="true"
              size={16}
              className={`transition-transform ${open ? "rotate-180" : ""}`}
            />
          </button>
        </Popover.Trigger>
        <Popover.Portal>
          <Popover.Content
            aria-label={t("home.lng")}
            align="end"
            sideOffset={4}
            className="z-50 w-[300px] rounded-md bg-sand p-2 shadow-lg dark:bg-neutral-800 dark:text-white"
          >
            <MenuSearch value={search} onChange={setSearch} autoFocus />
            <ul className={`max-h-[500px] ${scrollingListClass}`}>
              {shown.map((language) => (
                <LanguageRow
                  key={language.id}
                  language={language}
                  onChoose={choose}
                  onDownload={(l) => void download(l)}
                  onDelete={(l) => void remove(l)}
                />
              ))}
            </ul>
          </Popover.Content>
        </Popover.Portal>
      </Popover.Root>
      <MessageDialog
        open={notInstalled}
        onClose={() => setNotInstalled(false)}
        title={t("download.langue_not_found")}
        message=""
        returnFocusTo={trigger}
      />
      <DownloadProgressDialog
        open={progressOpen}
        onClose={() => setProgressOpen(false)}
        title={t("download.waiting_for_downloaded_langue")}
        progress={progress}
        onCancel={() => {
          cancelled.current = true;
        }}
        failure={failure ? failureText(t, "language", failure.reason) : undefined}
        onRetry={
          failure && canRetry(failure.reason) ? () => void download(failure.language) : undefined
        }
      />
    </>
  );
}
