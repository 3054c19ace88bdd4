import { CloudDownload } from "lucide-react";
import { Popover } from "radix-ui";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { usePlayerControls } from "../../../shared/lib/player/player-context";
import { useDownloadHistory } from "../../../shared/lib/offline/download-history-provider";
import { useDebouncedValue } from "../../../shared/lib/hooks/use-debounced-value";
import type { DownloadRecord } from "../../../shared/lib/offline/download-history";
import type { FolderKind } from "../../../shared/lib/offline/download-paths";
import { cancelDownload, startDownload } from "../../../shared/lib/offline/file-downloads";
import { showAlert } from "../../../shared/ui/dialogs/alert-store";
import { DownloadRow, endedWithoutFile } from "./download-row";
import { openHistoryEntry } from "./open-history-entry";
import { scrollingListClass } from "../../../shared/ui/scrolling-list";
import { MenuSearch } from "../menu-search";
import { fold } from "../../../shared/lib/text-fold/text-fold";

const SEARCH_DELAY_MS = 300;

/** The header's list of downloads: their progress, and cancelling, opening or removing them. */
export function DownloadsMenu() {
  const { t } = useTranslation();
  const { history, clearHistory, clearHistories } = useDownloadHistory();
  const { setAudio } = usePlayerControls();
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState("");
  const term = fold(useDebouncedValue(search, SEARCH_DELAY_MS));

  const listed = history.filter((r) => fold(r.fileOriginalName ?? "").includes(term));
  const unfinished = listed.filter((r) => r.progress < 100 && !endedWithoutFile(r)).length;
  const anyFinished = listed.some((r) => r.progress === 100);

  const confirm = (action: () => Promise<void> | void) => {
    setOpen(false);
    void showAlert(t("button.confirm_action"), false, action);
  };

  const cancel = (record: DownloadRecord) =>
    confirm(async () => {
      try {
        await cancelDownload(record.modelId);
      } finally {
        clearHistory(record.modelId);
      }
    });

  // The same download again, under the same name; the record shows how it goes.
  const retry = (record: DownloadRecord) => {
    if (!navigator.onLine) {
      void showAlert(t("alert.cannot_download"));
      return;
    }
    startDownload({
      locale: record.lng,
      url: record.url,
      folder: record.folder as FolderKind,
      fileName: record.fileName,
      modelId: record.modelId,
      displayName: record.fileOriginalName,
      albumId: record.albumId,
      onProgress: () => undefined,
    }).catch((error: unknown) => console.error("Download failed again:", error));
  };

  const openEntry = (record: DownloadRecord) => {
    setOpen(false);
    openHistoryEntry(record, setAudio).catch((error) => console.error(error));
  };

  return (
    <Popover.Root open={open} onOpenChange={setOpen}>
      <Popover.Trigger asChild>
        <button
          type="button"
          aria-label={t("button.download")}
          className="relative flex size-8 cursor-pointer items-center justify-center rounded-full border border-gray-300 bg-white text-ocean"
        >
          <CloudDownload aria-hidden="true" size={16} />
          {unfinished > 0 ? (
            <span
              data-testid="downloads-badge"
              className="absolute -top-1 -right-1 flex size-4 items-center justify-center rounded-full bg-red-600 text-[10px] text-white"
            >
              {unfinished}
            </span>
          ) : null}
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          aria-label={t("button.download")}
          align="end"
          sideOffset={4}
          className="z-50 min-w-[24rem] rounded-md bg-sand p-2 shadow-lg dark:bg-neutral-800 dark:text-white"
        >
          {history.length === 0 ? (
            // Nothing to search: say what will appear here instead of a lone search box.
            <p dir="auto" className="p-2">
              {t("download.none_yet")}
            </p>
          ) : (
            <MenuSearch value={search} onChange={setSearch} />
          )}
          {history.length > 0 && listed.length === 0 ? (
            <p dir="auto" className="p-2">
              {t("table.no_result")}
            </p>
          ) : null}
          <ul className={`max-h-[500px] ${scrollingListClass}`}>
            {listed.map((record) => (
              <DownloadRow
                key={`${record.folder}/${record.fileName}`}
                record={record}
                onCancel={cancel}
                onOpen={openEntry}
                onRemove={(r) => confirm(() => clearHistory(r.modelId))}
                onRetry={retry}
              />
            ))}
          </ul>
          {anyFinished ? (
            <button
              type="button"
              onClick={() => confirm(clearHistories)}
              className="mt-2 w-full cursor-pointer rounded bg-ocean px-2 py-1 text-white"
            >
              {t("button.clear_all_history")}
            </button>
          ) : null}
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
