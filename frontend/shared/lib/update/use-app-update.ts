// The state of the header's update control: the update found, and its installation.
import { useCallback, useEffect, useRef, useState } from "react";
import { restart } from "../bridge/process";
import { check, downloadAndInstall, type UpdateDescriptor } from "../bridge/updater";
import { errorText, percentOf, tallyEvent, type DownloadTally } from "./update-progress";

export type UpdateStatus = "idle" | "checking" | "downloading" | "finished" | "error";

/** What failed last: looking for an update, or installing one. Its details go to the log. */
export type UpdateFailure = "check" | "install";

export interface AppUpdateState {
  update: UpdateDescriptor | null;
  /** 0–100, or null while the download's size is unknown. */
  progress: number | null;
  updateStatus: UpdateStatus;
  failure: UpdateFailure | null;
}

export interface AppUpdate extends AppUpdateState {
  checkForUpdate: () => Promise<void>;
  /** Installs the given update (the one shown when the user asked), then restarts. */
  installUpdate: (update: UpdateDescriptor | null) => Promise<void>;
}

const initial: AppUpdateState = { update: null, progress: 0, updateStatus: "idle", failure: null };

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
      // A check that answers ends an earlier check's failure, not an installation's.
      setState((s) => ({
        ...s,
        ...(installing.current ? {} : { update: found ?? null, updateStatus: "idle" }),
        failure: s.failure === "check" ? null : s.failure,
      }));
    } catch (error) {
      console.error(`checking for updates failed: ${errorText(error)}`);
      patch(
        installing.current ? { failure: "check" } : { failure: "check", updateStatus: "error" },
      );
    }
  }, [patch]);

  const installUpdate = useCallback(
    async (update: UpdateDescriptor | null) => {
      if (!update) return;
      installing.current = true;
      // A new attempt: the last one's failure no longer holds.
      patch({ updateStatus: "downloading", progress: 0, failure: null });
      let tally: DownloadTally = { total: 0, received: 0 };
      try {
        await downloadAndInstall(update, (event) => {
          tally = tallyEvent(tally, event);
          if (event.event === "Finished") patch({ progress: 100, updateStatus: "finished" });
          else patch({ progress: percentOf(tally) });
        });
        await restart();
      } catch (error) {
        console.error(`update installation failed: ${errorText(error)}`);
        installing.current = false;
        patch({ failure: "install", updateStatus: "error" });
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
