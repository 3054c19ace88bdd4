// When marks are placed again, and who hears of it. The work itself loads on first use, so what
// installs a database or starts the program carries none of it.
import { marksList } from "../user-store/client";
import type { ReanchorCount } from "./reanchor-language";

type Listener = (lang: string, count: ReanchorCount) => void;

const listeners = new Set<Listener>();
// One pass per language at a time; a request during a pass runs once after it.
const passes = new Map<string, Promise<void>>();

/** Calls `listener` after a pass that moved, unplaced or placed again some marks of a language. */
export function onMarksPlaced(listener: Listener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

async function pass(lang: string): Promise<void> {
  // Without marks in the language there is nothing to place: not even the work is loaded.
  const marks = await marksList(lang);
  if (marks.length === 0) return;
  const { reanchorLanguage } = await import("./reanchor-language");
  const count = await reanchorLanguage(lang, marks);
  if (count && count.changed > 0) {
    console.log("marks placed again", lang, count);
    for (const listener of listeners) listener(lang, count);
  }
}

/** Places `lang`'s marks on its database if it changed since they were placed. Never fails. */
export function placeMarksAgain(lang: string): Promise<void> {
  const previous = passes.get(lang) ?? Promise.resolve();
  const next = previous
    .then(() => pass(lang))
    .catch((error: unknown) => console.error("marks not placed again:", error));
  passes.set(lang, next);
  return next;
}
