// The reader's history for the whole run, kept in the user store so the next start goes on from
// it. Read once, on the first use; changes made before the store answered are laid over what it
// held. Written a moment after the last change, and at once when the page goes away.
import { transport, type Transport } from "../../../shared/lib/bridge/transport";
import { historyGet, historySet } from "../../../shared/lib/user-store/client";
import {
  EMPTY_HISTORY,
  move,
  moveCurrent,
  storedHistory,
  visit,
  type History,
  type Step,
} from "./history-steps";

const SAVE_DELAY_MS = 1000;

export interface HistoryStore {
  get: () => Promise<{ steps: unknown[]; index: number }>;
  set: (steps: Step[], index: number) => Promise<void>;
}

type Change = (history: History) => History;

export class HistoryKeeper {
  private history: History = EMPTY_HISTORY;
  private loading: Promise<void> | undefined;
  private loaded = false;
  private waiting: Change[] = [];
  private timer: ReturnType<typeof setTimeout> | undefined;
  private readonly listeners = new Set<() => void>();

  constructor(
    private readonly store: HistoryStore = { get: historyGet, set: historySet },
    private readonly saveDelayMs = SAVE_DELAY_MS,
  ) {}

  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    void this.load();
    return () => this.listeners.delete(listener);
  };

  readonly current = (): History => this.history;

  /** Resolves once the kept history has been read (or could not be). */
  load(): Promise<void> {
    this.loading ??= this.store
      .get()
      .then(storedHistory, (error: unknown) => {
        console.error("Cannot read the reading history:", error);
        return EMPTY_HISTORY;
      })
      .then((kept) => {
        this.loaded = true;
        const waiting = this.waiting;
        this.waiting = [];
        this.history = kept;
        if (waiting.length > 0) this.apply((history) => waiting.reduce((h, c) => c(h), history));
        else this.notify();
      });
    return this.loading;
  }

  /** The reader shows `step`. */
  visit(step: Step): void {
    this.apply((history) => visit(history, step));
  }

  /** The reader, still on the current step's sermon, now stands at `verse`. */
  moveCurrent(lang: string, sermon: number, verse: number): void {
    this.apply((history) => moveCurrent(history, lang, sermon, verse));
  }

  /** Moves back (-1) or forward (+1) and answers the step to show, if there is one. */
  step(lang: string, direction: -1 | 1): Step | undefined {
    if (!this.loaded) return undefined;
    const moved = move(this.history, lang, direction);
    if (!moved) return undefined;
    this.apply(() => moved);
    return moved.steps[moved.index];
  }

  /** Writes a change not yet written. */
  flush(): Promise<void> {
    if (this.timer === undefined) return Promise.resolve();
    clearTimeout(this.timer);
    this.timer = undefined;
    const { steps, index } = this.history;
    return this.store
      .set(steps, index)
      .catch((error: unknown) => console.error("Cannot keep the reading history:", error));
  }

  private apply(change: Change): void {
    if (!this.loaded) {
      this.waiting.push(change);
      void this.load();
      return;
    }
    const next = change(this.history);
    if (next === this.history) return;
    this.history = next;
    this.notify();
    if (this.timer !== undefined) clearTimeout(this.timer);
    this.timer = setTimeout(() => void this.flush(), this.saveDelayMs);
  }

  private notify(): void {
    for (const listener of this.listeners) listener();
  }
}

let shared: { keeper: HistoryKeeper; bridge: Transport } | undefined;

/** The run's one history: one for each bridge installed (the application installs one). */
export function readingHistory(): HistoryKeeper {
  const bridge = transport();
  if (shared?.bridge !== bridge) {
    const keeper = new HistoryKeeper();
    shared = { keeper, bridge };
    window.addEventListener("pagehide", () => void keeper.flush());
  }
  return shared.keeper;
}
