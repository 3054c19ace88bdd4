// The header's language menu, used as a user does: its button, then a language's row.
import type { Browser } from "./app";
import { clickWhenShown, text } from "./page-texts";

/** Switches from the language `from` (a catalogue code) to the one named `name` in the menu. */
export async function chooseLanguage(
  browser: Browser,
  from: string,
  name: string,
): Promise<void> {
  await clickWhenShown(
    browser,
    `button[aria-label="${text(from, "home.lng")}"]`,
    "the language menu",
  );
  await clickWhenShown(
    browser,
    `//*[@role="dialog"]//li/button[span[.="${name}"]]`,
    `${name} in the language menu`,
  );
}
