// Download figures as the screens show them.
import type { ProgressRecord } from "../bridge/commands";

export interface DownloadProgress {
  /** Whole number, 0 to 100. */
  percent: number;
  /** Megabytes (1048576 bytes), one decimal. */
  downloadSize: number;
  totalSize: number;
}

export type ProgressCallback = (progress: DownloadProgress) => void;
export type CancelTest = () => boolean;

const oneDecimal = (value: number) => Math.round(value * 10) / 10;

/** The host's figures, rounded as the history and the screens show them. */
export function roundHostProgress(event: ProgressRecord): DownloadProgress {
  return {
    // No announced length makes the host's percentage null. Math.round takes halves upward,
    // which is the rule.
    percent: Math.round(event.percent ?? 0),
    downloadSize: oneDecimal(event.downloaded_mb),
    totalSize: oneDecimal(event.total_mb),
  };
}
