// The second language of the parallel view, kept in the user store across runs.
import { settingGet, settingSet } from "../../../shared/lib/user-store/client";

export const SECOND_LANGUAGE_KEY = "reader.second_language";

/** The kept choice, or null (none kept, or the store cannot be read: the view is single). */
export async function readSecondLanguage(): Promise<string | null> {
  try {
    const value = await settingGet(SECOND_LANGUAGE_KEY);
    return typeof value === "string" ? value : null;
  } catch (error) {
    console.error("The second language cannot be read:", error);
    return null;
  }
}

/** Keeps the choice; null forgets it. A failure is logged: the view on screen stays as chosen. */
export async function keepSecondLanguage(locale: string | null): Promise<void> {
  try {
    await settingSet(SECOND_LANGUAGE_KEY, locale);
  } catch (error) {
    console.error("The second language cannot be kept:", error);
  }
}
