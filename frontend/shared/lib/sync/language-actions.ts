// Downloading, updating and deleting a language database from the language menu.
import { databaseDownloadAddress, type ReleaseRecord } from "../api/content-api";
import { deleteDatabase } from "../data/open-database";
import { downloadDatabase } from "../data/download-database";
import type { CancelTest, ProgressCallback } from "../data/download-progress";
import { markDownloaded, markUpdateApplied } from "./pending-updates";

export interface LanguageDownloadOptions {
  onProgress?: ProgressCallback;
  isCancelled?: CancelTest;
  /** The waiting release when this replaces an installed copy. */
  update?: ReleaseRecord | null;
}

/**
 * Fetches the database of `locale` whole. Resolves true when the new file is in place, so a
 * rebuilt list sees it. Never fails: failures are logged.
 */
export async function downloadLanguage(
  locale: string,
  { onProgress, isCancelled, update }: LanguageDownloadOptions = {},
): Promise<boolean> {
  let complete = false;
  try {
    complete = await downloadDatabase(
      databaseDownloadAddress(locale, false),
      locale,
      false,
      onProgress,
      isCancelled,
    );
    // Recorded once the file is in place rather than at the last chunk, so a download that fails
    // its check records nothing, while a cancel that came too late to stop it still counts.
    if (complete) {
      if (update) markUpdateApplied(update);
      else markDownloaded(locale);
    }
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
