// Keeps each track's place in the user store: every few seconds while it plays, at a pause, a
// seek, its end (heard), when another track takes its place or the player closes, when the
// language changes and when the page goes away (the window closing included); and puts a track started again back there.
// Nothing is written for a track until its saved place has been read and given to the element,
// so a track that starts at 0:00 never overwrites where the listener was.
import { resumeAt, saveIntervalMs, type SavedPlace } from "./listening-rules";
import { sameSource, type TrackFields } from "./track-fields";

export interface PlaceStore {
  get(track: string): Promise<SavedPlace | null>;
  set(track: string, place: SavedPlace, finished: boolean): Promise<void>;
}

interface Session {
  fields: TrackFields;
  key?: string;
  /** Undefined while it is being read; null: never played before. */
  saved?: SavedPlace | null;
  /** The element has begun loading this track's source. */
  loading: boolean;
  /** The saved place has been given to the element: from now on the place is written. */
  placed: boolean;
  ended: boolean;
}

// A place read late is still taken while the track has not gone further than this on its own.
const LATE_RESUME_SECONDS = 5;

const finite = (n: number) => (Number.isFinite(n) && n > 0 ? n : 0);

export class ListeningMemory {
  private session: Session | undefined;
  private writes: Promise<void> = Promise.resolve();
  private media: HTMLMediaElement | null = null;

  constructor(
    private readonly store: PlaceStore,
    private readonly keyOf: (lang: string, fields: TrackFields) => Promise<string | undefined>,
    private lang: string,
  ) {}

  /** The language a track started from now is kept under; the place is written at a change. */
  languageChanged(lang: string): void {
    if (lang === this.lang) return;
    this.save();
    this.lang = lang;
  }

  /** Called before the player takes `fields` as its track (NO_TRACK: it closes). */
  trackChanged(fields: TrackFields): void {
    const before = this.session;
    if (before && sameSource(before.fields, fields)) return;
    this.save();
    this.session = undefined;
    if (!fields.audioUrl) return;
    const session: Session = { fields, loading: false, placed: false, ended: false };
    this.session = session;
    this.keyOf(this.lang, fields)
      .then(async (key) => {
        if (this.session !== session || key === undefined) return;
        session.key = key;
        const saved = await this.store.get(key);
        if (this.session !== session) return;
        session.saved = saved;
        this.place();
      })
      .catch((error: unknown) => console.error("The track's saved place was not read:", error));
  }

  /** Writes the current place down now (language change, page hidden, window closing). */
  save(): void {
    const session = this.session;
    const element = this.media;
    if (!session?.placed || session.ended || !element) return;
    this.write(
      session,
      { position: element.currentTime, duration: finite(element.duration) },
      false,
    );
  }

  /** Listens to the element; answers the function that stops it. */
  attach(element: HTMLMediaElement): () => void {
    this.media = element;
    let ticks = 0;
    const tick = () => {
      if (!element.paused) this.save();
    };
    // The ticks follow the speed, so the track never moves on more than 4 s between two saves.
    const schedule = () => {
      window.clearInterval(ticks);
      ticks = window.setInterval(tick, saveIntervalMs(element.playbackRate));
    };
    schedule();
    const handlers: Record<string, () => void> = {
      ratechange: schedule,
      loadstart: () => {
        if (!this.session) return;
        this.session.loading = true;
        this.session.placed = false;
      },
      loadedmetadata: () => this.place(),
      seeked: () => this.save(),
      pause: () => {
        if (!element.ended) this.save();
      },
      play: () => {
        if (this.session) this.session.ended = false;
      },
      ended: () => {
        const session = this.session;
        if (!session?.placed) return;
        const duration = finite(element.duration) || element.currentTime;
        this.write(session, { position: duration, duration }, true);
        session.ended = true;
      },
    };
    for (const [name, handler] of Object.entries(handlers)) element.addEventListener(name, handler);
    const onHidden = () => {
      if (document.visibilityState === "hidden") this.save();
    };
    const onLeave = () => this.save();
    document.addEventListener("visibilitychange", onHidden);
    // The window's close asks the page first (its "beforeunload"); a reload or a page left says so too.
    window.addEventListener("beforeunload", onLeave);
    window.addEventListener("pagehide", onLeave);
    return () => {
      for (const [name, handler] of Object.entries(handlers)) {
        element.removeEventListener(name, handler);
      }
      document.removeEventListener("visibilitychange", onHidden);
      window.removeEventListener("beforeunload", onLeave);
      window.removeEventListener("pagehide", onLeave);
      window.clearInterval(ticks);
      this.media = null;
    };
  }

  /** Puts the element at the saved place once both the place and the file's length are known. */
  private place(): void {
    const session = this.session;
    const element = this.media;
    if (!session || !element || session.placed || session.saved === undefined) return;
    if (!session.loading || element.readyState < 1) return;
    session.placed = true;
    const target = resumeAt(session.saved, element.duration);
    if (target > 0 && element.currentTime < LATE_RESUME_SECONDS) element.currentTime = target;
  }

  // One write after another, so an older place never lands after a newer one.
  private write(session: Session, place: SavedPlace, finished: boolean): void {
    const key = session.key;
    if (key === undefined) return;
    // A reload of the same source (after a failure) goes back to the latest place.
    session.saved = place;
    this.writes = this.writes
      .then(() => this.store.set(key, place, finished))
      .catch((error: unknown) => console.error("The track's place was not saved:", error));
  }
}
