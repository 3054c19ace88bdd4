// Runs the content refresh from a screen: its modules (the data layer, the update check) load
// once the screen has been painted, so the first screen never waits for them.
import { useEffect, useRef } from "react";
import { whenSettled } from "../hooks/when-settled";
import { useLanguage } from "../i18n/language-context";
import type { RefreshTask } from "./refresh-content";

/**
 * Runs `refreshContent` after the first paint and after every change of the content locale.
 * `loadAlongside` brings the work that runs beside it (the notification fetch); the latest one
 * given is used.
 */
export function useContentRefresh(loadAlongside?: () => Promise<RefreshTask>): void {
  const { lng } = useLanguage();
  const load = useRef(loadAlongside);
  useEffect(() => {
    load.current = loadAlongside;
  });
  useEffect(
    () =>
      whenSettled(() => {
        void (async () => {
          const [{ refreshContent }, alongside] = await Promise.all([
            import("./refresh-content"),
            load.current?.(),
          ]);
          await refreshContent(lng, alongside);
        })().catch((error: unknown) => console.error("Error fetching updates:", error));
      }),
    [lng],
  );
}
