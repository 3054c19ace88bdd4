// Kept files are played through the host's loopback media server (it answers range requests,
// which WebKit's media stack needs for seeking and for long files).
import { settings } from "../settings/app-settings";

/** The address of a file under the Downloads folder, or undefined when no server is running. */
export function mediaAddress(relativePath: string, mediaBase?: string): string | undefined {
  const base = mediaBase ?? settings().mediaBase;
  if (!base) return undefined;
  const root = base.endsWith("/") ? base : `${base}/`;
  return root + relativePath.split("/").map(encodeURIComponent).join("/");
}
