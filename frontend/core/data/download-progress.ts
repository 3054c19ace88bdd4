// Download figures as the screens show them.

export interface DownloadProgress {
  /** Whole number, 0 to 100. */
  percent: number;
  /** Megabytes (1048576 bytes), one decimal. */
  downloadSize: number;
  totalSize: number;
}

export type ProgressCallback = (progress: DownloadProgress) => void;
export type CancelTest = () => boolean;

const MEGABYTE = 1048576;

const oneDecimal = (value: number) => Math.round(value * 10) / 10;

export function roundProgress(received: number, total: number): DownloadProgress {
  return {
    // Math.round takes halves upward, which is the rule.
    percent: Math.round((received / total) * 100),
    downloadSize: oneDecimal(received / MEGABYTE),
    totalSize: oneDecimal(total / MEGABYTE),
  };
}
