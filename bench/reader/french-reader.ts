// The benchmarks' first step on a large database installed as fr-fr: French chosen on the
// landing page, and the reader's sermon 1 there to its last verse.
import type { RunningApp } from "../../tests/e2e/support/app";
import { clickWhenShown } from "../../tests/e2e/support/page-texts";
import { eventually } from "../../tests/e2e/support/scenario";

export async function openFrenchReader(
  app: RunningApp,
  lastVerse: number,
): Promise<void> {
  await clickWhenShown(
    app.browser,
    'button[aria-label="Français"]',
    "the French flag",
  );
  await eventually(
    () =>
      app.browser.execute(
        (n: number) =>
          document.querySelector(`article[data-verse="${n}"]`) !== null,
        lastVerse,
      ),
    (v) => v,
    "sermon 1 of the large database",
    60000,
  );
}
