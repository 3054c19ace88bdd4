// The listening memory, loaded after the first screen rather than with it. A track asked for
// before it has loaded waits for it, in order, before its source is set: so its saved place is
// read before the file starts, as when the memory was there from the start.
import type { LazyModule } from "./lazy-module";
import type { ListeningMemory } from "./listening-memory";
import type { TrackFields } from "./track-fields";

export type MemoryFactory = (lang: string) => ListeningMemory;

interface Waiting {
  fields: TrackFields;
  then?: () => void;
}

export class DeferredMemory {
  private memory: ListeningMemory | undefined;
  private loading = false;
  private waiting: Waiting[] = [];
  private element: HTMLMediaElement | null = null;
  private detach: (() => void) | undefined;

  constructor(
    private readonly factory: LazyModule<MemoryFactory>,
    private lang: string,
  ) {}

  languageChanged(lang: string): void {
    this.lang = lang;
    this.memory?.languageChanged(lang);
  }

  /** Listens to `element` (from the moment the memory is loaded); answers how to stop. */
  attach(element: HTMLMediaElement): () => void {
    this.element = element;
    if (this.memory) this.detach = this.memory.attach(element);
    return () => {
      this.detach?.();
      this.detach = undefined;
      this.element = null;
    };
  }

  /** Loads the memory ahead of the first track (once the first screen has settled). */
  preload(): void {
    this.factory.load().catch(() => {}); // said when a track asks for it
  }

  /**
   * Called before the player takes `fields` as its track (NO_TRACK: it closes); `then` runs once
   * the memory has taken it, at once when it is loaded. A memory that cannot be loaded keeps
   * nothing, and `then` runs all the same.
   */
  trackChanged(fields: TrackFields, then?: () => void): void {
    const loaded = this.factory.loaded();
    if (!this.memory && loaded && !this.loading) this.settle(loaded(this.lang), []);
    if (this.memory) {
      this.memory.trackChanged(fields);
      then?.();
      return;
    }
    // Nothing was kept before the first track: a close needs no memory.
    if (!fields.audioUrl && !this.loading) {
      then?.();
      return;
    }
    this.waiting.push({ fields, then });
    if (!this.loading) this.start();
  }

  private start(): void {
    this.loading = true;
    const settle = (memory: ListeningMemory | undefined) => {
      const waiting = this.waiting;
      this.waiting = [];
      this.loading = false;
      this.settle(memory, waiting);
    };
    this.factory
      .load()
      .then((create) => create(this.lang))
      .then(settle, (error: unknown) => {
        // Tried again with the next track.
        console.error("The listening memory did not load:", error);
        settle(undefined);
      });
  }

  // All in one task: nothing asked meanwhile can pass the tracks that waited.
  private settle(memory: ListeningMemory | undefined, waiting: Waiting[]): void {
    if (memory) {
      if (this.element) this.detach = memory.attach(this.element);
      this.memory = memory;
    }
    for (const { fields, then } of waiting) {
      memory?.trackChanged(fields);
      then?.();
    }
  }
}
