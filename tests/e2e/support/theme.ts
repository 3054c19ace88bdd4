// The header's theme toggle, pressed until the root element carries the wanted theme's class.
import type { RunningApp } from "./app";
import { text } from "./page-texts";
import { eventually } from "./scenario";

/** `code` is the language the interface is shown in. */
export async function toggleTheme(
  app: RunningApp,
  dark: boolean,
  code = "en",
): Promise<void> {
  await app.browser
    .$(`header button[aria-label="${text(code, "button.toggle_theme")}"]`)
    .click();
  await eventually(
    () =>
      app.browser.execute(() =>
        document.documentElement.classList.contains("dark"),
      ),
    (v) => v === dark,
    dark ? "the dark theme" : "the light theme",
  );
}
