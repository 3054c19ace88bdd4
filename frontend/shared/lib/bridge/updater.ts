// The update service: look for a newer version, then download, verify and install it.
import { listen } from "./events";
import { transport } from "./transport";

/** An available update; `rid` is the service's handle that the install call needs. */
export interface UpdateDescriptor {
  rid: number;
  version: string;
  currentVersion: string;
  date: string;
  body: string;
}

export type UpdateDownloadEvent =
  | { event: "Started"; data: { contentLength?: number } }
  | { event: "Progress"; data: { chunkLength: number } }
  | { event: "Finished"; data: Record<string, never> };

/** The host's event channel for the progress of an update download. */
export const UPDATE_PROGRESS_EVENT = "update_download_progress";

/** The newer version on the update channel, or null when the running one is current. */
export function check(): Promise<UpdateDescriptor | null> {
  return transport().call("plugin:updater|check", {}) as Promise<UpdateDescriptor | null>;
}

/** Downloads, verifies and installs `update`, reporting its progress; settles when done. */
export async function downloadAndInstall(
  update: Pick<UpdateDescriptor, "rid">,
  onEvent?: (event: UpdateDownloadEvent) => void,
): Promise<void> {
  const unlisten = onEvent
    ? await listen(UPDATE_PROGRESS_EVENT, ({ payload }) => {
        const event = payload as (UpdateDownloadEvent & { rid?: number }) | null;
        if (event && event.rid === update.rid) onEvent(event);
      })
    : undefined;
  try {
    await transport().call("plugin:updater|download_and_install", { rid: update.rid });
  } finally {
    unlisten?.();
  }
}
