// The desktop's media controls: the host shows there what the page reports of its player, and
// sends the desktop's commands back as "media-control" events.
import { transport } from "./transport";

export const MEDIA_CONTROL_EVENT = "media-control";

/** The player as the desktop shows it; a report without a title says the player is closed. */
export interface PlayerReport {
  title?: string;
  artist?: string;
  playing?: boolean;
  /** Seconds. */
  position?: number;
  /** Seconds; 0 while unknown. */
  duration?: number;
  canNext?: boolean;
  canPrevious?: boolean;
  rate?: number;
}

export function reportPlayer(report: PlayerReport): Promise<void> {
  return transport().call("plugin:mpris|update", { ...report }) as Promise<void>;
}
