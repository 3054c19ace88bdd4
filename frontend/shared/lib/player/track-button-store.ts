// What the play buttons beside long lists of rows need from the player: which track is loaded and
// whether it plays. Each button reads its own answer, so a change of track re-renders the two rows
// concerned rather than every row of the list.

/** A row's play button: not its track, its track paused, or its track playing. */
export type TrackButtonState = "idle" | "paused" | "playing";

interface Shown {
  audioUrl: string;
  loaded: boolean;
  play: boolean;
}

export class TrackButtonStore {
  private shown: Shown = { audioUrl: "", loaded: false, play: false };
  private readonly listeners = new Set<() => void>();

  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  stateOf(audioUrl: string): TrackButtonState {
    const { shown } = this;
    if (shown.audioUrl !== audioUrl || !shown.loaded) return "idle";
    return shown.play ? "playing" : "paused";
  }

  update(next: Shown): void {
    const { shown } = this;
    if (
      shown.audioUrl === next.audioUrl &&
      shown.loaded === next.loaded &&
      shown.play === next.play
    ) {
      return;
    }
    this.shown = next;
    for (const listener of this.listeners) listener();
  }
}
