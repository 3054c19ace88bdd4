// The state of the header's update control: the update found, and its installation.
import { useCallback, useEffect, useRef, useState } from "react";
import { restart } from "../bridge/process";
import { check, downloadAndInstall, type UpdateDescriptor } from "../bridge/updater";
import { errorText, percentOf, tallyEvent, type DownloadTally } from "./update-progress";

export type UpdateStatus = "idle" | "checking" | "downloading" | "finished" | "error";

export interface AppUpdateState {
  update: UpdateDescriptor | null;
  /** 0–100, or null while the download's size is unknown. */
  progress: number | null;
  updateStatus: UpdateStatus;
  error: string | null;
}

export interface AppUpdate extends AppUpdateState {
  checkForUpdate: () => Promise<void>;
  /** Installs the given update (the one shown when the user asked), then restarts. */
  installUpdate: (update: UpdateDescriptor | null) => Promise<void>;
}

const initial: AppUpdateState = { update: null, progress: 0, updateStatus: "idle", error: null };

/** Checks the update channel once when first used. */
export function useAppUpdate(): AppUpdate {
  const [state, setState] = useState<AppUpdateState>(initial);
  const patch = useCallback(
    (change: Partial<AppUpdateState>) => setState((s) => ({ ...s, ...change })),
    [],
  );

  // A check while an installation runs must neither bring back the install button, hide the bar
  // nor drop the update being installed; only its error shows.
  const installing = useRef(false);

  const checkForUpdate = useCallback(async () => {
    if (!installing.current) patch({ updateStatus: "checking" });
    try {
      const found = await check();
      if (found) {
        console.log(
          `found update ${found.version} from ${found.date} with notes ${found.body} to update at ${found.currentVersion} version`,
        );
      }
      if (!installing.current) patch({ update: found ?? null, updateStatus: "idle" });
    } catch (error) {
      console.error("checking for updates error from server...", error);
      const message = error instanceof Error ? error.message : "";
      const text = message || "Failed to check updates";
      patch(installing.current ? { error: text } : { error: text, updateStatus: "error" });
    }
  }, [patch]);

  const installUpdate = useCallback(
    async (update: UpdateDescriptor | null) => {
      if (!update) return;
      installing.current = true;
      patch({ updateStatus: "downloading", progress: 0 });
      let tally: DownloadTally = { total: 0, received: 0 };
      try {
        await downloadAndInstall(update, (event) => {
          tally = tallyEvent(tally, event);
          if (event.event === "Finished") patch({ progress: 100, updateStatus: "finished" });
          else patch({ progress: percentOf(tally) });
        });
        await restart();
      } catch (error) {
        console.error(error, "updater logs");
        installing.current = false;
        patch({ error: errorText(error), updateStatus: "error" });
      }
    },
    [patch],
  );

  const checked = useRef(false);
  useEffect(() => {
    if (checked.current) return;
    checked.current = true;
    void checkForUpdate();
  }, [checkForUpdate]);

  return { ...state, checkForUpdate, installUpdate };
}
