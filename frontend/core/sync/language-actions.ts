// Downloading, updating and deleting a language database from the language menu.
import { databaseDownloadAddress, type ReleaseRecord } from "../api/content-api";
import { deleteDatabase } from "../data/open-database";
import { downloadDatabase } from "../data/download-database";
import type { CancelTest, ProgressCallback } from "../data/download-progress";
import { markUpdateApplied } from "./pending-updates";

export interface LanguageDownloadOptions {
  onProgress?: ProgressCallback;
  isCancelled?: CancelTest;
  /** The waiting release when this replaces an installed copy. */
  update?: ReleaseRecord | null;
}

/**
 * Fetches the database of `locale` whole. Resolves true when the download reached 100 %; the new
 * file is then in place, so a rebuilt list sees it. Never fails: failures are logged.
 */
export async function downloadLanguage(
  locale: string,
  { onProgress, isCancelled, update }: LanguageDownloadOptions = {},
): Promise<boolean> {
  let complete = false;
  try {
    await downloadDatabase(
      databaseDownloadAddress(locale, false),
      locale,
      false,
      (progress) => {
        if (progress.percent >= 100) complete = true;
        onProgress?.(progress);
      },
      isCancelled,
    );
    // Recorded once the download has ended rather than at the last chunk, so a cancel that came
    // too late to stop it still counts it as applied, and the file is there when the list looks.
    if (complete && update) markUpdateApplied(update);
  } catch (error) {
    console.error("Error downloading database:", error);
  }
  return complete;
}

export async function deleteLanguage(locale: string): Promise<void> {
  try {
    await deleteDatabase(locale);
  } catch (error) {
    console.error("Error deleting database:", error);
    throw error;
  }
}
