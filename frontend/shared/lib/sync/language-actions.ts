// Downloading, updating and deleting a language database from the language menu.
import { databaseDownloadAddress, type ReleaseRecord } from "../api/content-api";
import { deleteDatabase } from "../data/open-database";
import { databaseDownload } from "../data/download-database";
import type { Outcome } from "../failures/failure-reason";
import type { CancelTest, ProgressCallback } from "../data/download-progress";
import { markDownloaded, markUpdateApplied } from "./pending-updates";

export interface LanguageDownloadOptions {
  onProgress?: ProgressCallback;
  isCancelled?: CancelTest;
  /** The waiting release when this replaces an installed copy. */
  update?: ReleaseRecord | null;
}

/**
 * Fetches the database of `locale` whole. Answers "done" once the new file is in place, so a
 * rebuilt list sees it, or how it ended otherwise. Never fails: failures are logged.
 */
export async function downloadLanguage(
  locale: string,
  { onProgress, isCancelled, update }: LanguageDownloadOptions = {},
): Promise<Outcome> {
  const outcome = await databaseDownload(
    databaseDownloadAddress(locale, false),
    locale,
    false,
    onProgress,
    isCancelled,
  );
  // Recorded once the file is in place rather than at the last chunk, so a download that fails
  // its check records nothing, while a cancel that came too late to stop it still counts.
  if (outcome.state === "done") {
    if (update) markUpdateApplied(update);
    else markDownloaded(locale);
  }
  return outcome;
}

export async function deleteLanguage(locale: string): Promise<void> {
  try {
    await deleteDatabase(locale);
  } catch (error) {
    console.error("Error deleting database:", error);
    throw error;
  }
}
