// The header's theme toggle, pressed until the root element carries the wanted theme's class.
import type { RunningApp } from "./app";
import { eventually } from "./scenario";

export async function toggleTheme(
  app: RunningApp,
  dark: boolean,
): Promise<void> {
  await app.browser.$('button[aria-label="Toggle theme"]').click();
  await eventually(
    () =>
      app.browser.execute(() =>
        document.documentElement.classList.contains("dark"),
      ),
    (v) => v === dark,
    dark ? "the dark theme" : "the light theme",
  );
}
