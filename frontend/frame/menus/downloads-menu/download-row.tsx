import { FileAudio, FileText, Play, Trash2 } from "lucide-react";
import { useTranslation } from "react-i18next";
import type { DownloadRecord } from "../../../shared/lib/offline/download-history";
import { isDocument } from "./open-history-entry";

interface DownloadRowProps {
  record: DownloadRecord;
  onCancel: (record: DownloadRecord) => void;
  onOpen: (record: DownloadRecord) => void;
  onRemove: (record: DownloadRecord) => void;
}

export function DownloadRow({ record, onCancel, onOpen, onRemove }: DownloadRowProps) {
  const { t } = useTranslation();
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
          <button
            type="button"
            aria-label={t("button.remove")}
            onClick={() => onRemove(record)}
            className="cursor-pointer text-red-600"
          >
            <Trash2 aria-hidden="true" size={16} />
          </button>
        </>
      )}
    </li>
  );
}
