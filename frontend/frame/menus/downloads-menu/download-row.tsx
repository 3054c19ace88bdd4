import { FileAudio, FileText, Play, RotateCcw, Trash2 } from "lucide-react";
import { useTranslation } from "react-i18next";
import type { DownloadRecord } from "../../../shared/lib/offline/download-history";
import { isDocument } from "./open-history-entry";

interface DownloadRowProps {
  record: DownloadRecord;
  onCancel: (record: DownloadRecord) => void;
  onOpen: (record: DownloadRecord) => void;
  onRemove: (record: DownloadRecord) => void;
  onRetry: (record: DownloadRecord) => void;
}

/** A record that ended without its file: it shows its state, not figures. */
export const endedWithoutFile = (record: DownloadRecord) =>
  record.status === "error" || record.status === "cancelled";

export function DownloadRow({ record, onCancel, onOpen, onRemove, onRetry }: DownloadRowProps) {
  const { t } = useTranslation();
  if (endedWithoutFile(record)) return <EndedRow {...{ record, onRemove, onRetry }} />;
  const unfinished = record.progress < 100;
  return (
    <li dir="auto" className="flex items-center gap-2 py-1" data-testid="download-row">
      <FileAudio aria-hidden="true" size={18} className="shrink-0 text-ocean" />
      <div className="flex min-w-0 flex-1 flex-col">
        <span className="truncate">{record.fileOriginalName}</span>
        {unfinished ? (
          <span className="flex items-center gap-2 text-xs">
            <span
              role="progressbar"
              aria-valuemin={0}
              aria-valuemax={100}
              aria-valuenow={Math.min(100, Math.max(0, record.progress))}
              className="h-1.5 w-16 overflow-hidden rounded-full bg-gray-300"
            >
              <span
                className="block h-full bg-ocean"
                style={{ width: `${Math.min(100, Math.max(0, record.progress))}%` }}
              />
            </span>
            <span>{record.progress}%</span>
            {record.totalSize > 0 ? (
              <span>
                {record.downloadedSize}M / {record.totalSize}M
              </span>
            ) : null}
          </span>
        ) : (
          <span className="text-xs">{record.totalSize}M</span>
        )}
      </div>
      {record.url && unfinished ? (
        <button
          type="button"
          aria-label={t("button.cancel")}
          onClick={() => onCancel(record)}
          className="cursor-pointer text-red-600"
        >
          <Trash2 aria-hidden="true" size={16} />
        </button>
      ) : (
        <>
          <button
            type="button"
            aria-label={isDocument(record) ? t("button.open") : t("button.play")}
            onClick={() => onOpen(record)}
            className={`cursor-pointer ${isDocument(record) ? "text-green-600" : "text-ocean"}`}
          >
            {isDocument(record) ? (
              <FileText aria-hidden="true" size={16} />
            ) : (
              <Play aria-hidden="true" size={16} />
            )}
          </button>
          <RemoveButton onClick={() => onRemove(record)} />
        </>
      )}
    </li>
  );
}

function EndedRow({ record, onRemove, onRetry }: Omit<DownloadRowProps, "onCancel" | "onOpen">) {
  const { t } = useTranslation();
  const failed = record.status === "error";
  return (
    <li className="flex items-center gap-2 py-1" data-testid="download-row">
      <FileAudio aria-hidden="true" size={18} className="shrink-0 text-gray-400" />
      <div className="flex min-w-0 flex-1 flex-col">
        <span className="truncate">{record.fileOriginalName}</span>
        <span className={`text-xs ${failed ? "text-red-600" : ""}`}>
          {t(failed ? "download.status_failed" : "download.status_cancelled")}
        </span>
      </div>
      {failed && record.url ? (
        <button
          type="button"
          aria-label={t("button.try_again")}
          title={t("button.try_again")}
          onClick={() => onRetry(record)}
          className="cursor-pointer text-ocean"
        >
          <RotateCcw aria-hidden="true" size={16} />
        </button>
      ) : null}
      <RemoveButton onClick={() => onRemove(record)} />
    </li>
  );
}

function RemoveButton({ onClick }: { onClick: () => void }) {
  const { t } = useTranslation();
  return (
    <button
      type="button"
      aria-label={t("button.remove")}
      onClick={onClick}
      className="cursor-pointer text-red-600"
    >
      <Trash2 aria-hidden="true" size={16} />
    </button>
  );
}
