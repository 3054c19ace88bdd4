// Asks the content service for the latest releases, keeps them, and replaces the common database
// when the service has a newer one than the copy on disk.
import { databaseDownloadAddress, fetchReleases } from "../api/content-api";
import { downloadDatabase } from "../data/download-database";
import { lastUpdatedFor } from "../data/last-updated";
import {
  announceUpdatesStored,
  readLastUpdates,
  releaseTime,
  writeAvailableUpdates,
  writeLastUpdates,
} from "./update-stores";

/** Never fails: a failure is logged and leaves the stored lists as they were. */
export async function checkForUpdates(
  currentLocale: string,
  installed: readonly string[],
): Promise<void> {
  try {
    const releases = await fetchReleases(currentLocale, installed);
    writeAvailableUpdates(releases);
    if (readLastUpdates().length === 0) writeLastUpdates(releases);
    // The language menu was built beside this check; its flags and badge follow what it found.
    announceUpdatesStored();

    const common = releases.find((r) => r.langue === "common");
    if (!common?.updated_at) return;
    const installedCopy = await lastUpdatedFor(currentLocale, "common");
    // Without a row the installed copy's age is unknown, so the newer one is taken.
    if (installedCopy && !(releaseTime(common.updated_at) > releaseTime(installedCopy.updated_at)))
      return;
    console.log("download updated common database finish", common);
    await downloadDatabase(databaseDownloadAddress(currentLocale, true), currentLocale, true);
  } catch (error) {
    console.error("Error fetching updates:", error);
  }
}
