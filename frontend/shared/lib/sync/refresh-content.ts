// The refresh the frame runs when it first shows and whenever the content language changes.
import { placeMarksAgain } from "../marks/marks-placement";
import { checkForUpdates } from "./check-for-updates";
import { scanInstalledLanguages } from "./installed-languages";

/** Work that runs beside the update check with the installed languages (the notification fetch). */
export type RefreshTask = (installed: string[], locale: string) => Promise<unknown>;

/**
 * Scans the installed languages, then runs the update check and `alongside` side by side, neither
 * waiting for the other. Resolves when both have ended; never fails.
 */
export async function refreshContent(locale: string, alongside?: RefreshTask): Promise<void> {
  try {
    const installed = await scanInstalledLanguages();
    // A database replaced while the program was closed, or a pass cut short, is caught up here.
    const tasks: Promise<unknown>[] = [checkForUpdates(locale, installed), placeMarksAgain(locale)];
    if (alongside) tasks.push(alongside(installed, locale));
    await Promise.all(
      tasks.map((task) => task.catch((error) => console.error("Error fetching updates:", error))),
    );
  } catch (error) {
    console.error("Error fetching updates:", error);
  }
}
