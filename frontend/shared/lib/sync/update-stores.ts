// The three lists synchronisation keeps in local storage. An absent or unreadable key reads as
// an empty list; every change rewrites the whole list.
import type { ReleaseRecord } from "../api/content-api";

export const AVAILABLE_UPDATES_KEY = "languesAvailableUpdates";
export const LAST_UPDATES_KEY = "languesLastUpdates";
export const LANGUAGES_TO_UPDATE_KEY = "totalLanguesToUpdate";

function readList(key: string): unknown[] {
  try {
    const value: unknown = JSON.parse(localStorage.getItem(key) ?? "[]");
    return Array.isArray(value) ? value : [];
  } catch {
    return [];
  }
}

const isRelease = (value: unknown): value is ReleaseRecord =>
  typeof value === "object" &&
  value !== null &&
  typeof (value as ReleaseRecord).langue === "string";

/** The release records of the last successful check. */
export const readAvailableUpdates = (): ReleaseRecord[] =>
  readList(AVAILABLE_UPDATES_KEY).filter(isRelease);

/** The release records of the copies in use. */
export const readLastUpdates = (): ReleaseRecord[] => readList(LAST_UPDATES_KEY).filter(isRelease);

/** Locale codes with an update waiting. */
export const readLanguagesToUpdate = (): string[] =>
  readList(LANGUAGES_TO_UPDATE_KEY).filter((v): v is string => typeof v === "string");

export function writeAvailableUpdates(records: readonly ReleaseRecord[]): void {
  localStorage.setItem(AVAILABLE_UPDATES_KEY, JSON.stringify(records));
}

export function writeLastUpdates(records: readonly ReleaseRecord[]): void {
  localStorage.setItem(LAST_UPDATES_KEY, JSON.stringify(records));
}

export function writeLanguagesToUpdate(codes: readonly string[]): void {
  localStorage.setItem(LANGUAGES_TO_UPDATE_KEY, JSON.stringify(codes));
}

/** Milliseconds since 1970, or NaN for a text that is not a date (which then never counts as later). */
export const releaseTime = (text: unknown): number =>
  typeof text === "string" ? Date.parse(text) : NaN;

const checkListeners = new Set<() => void>();

/** Runs `listener` each time an update check has stored what it found; returns its removal. */
export function onUpdatesStored(listener: () => void): () => void {
  checkListeners.add(listener);
  return () => checkListeners.delete(listener);
}

/** Tells the views built from these lists (the language menu) to read them again. */
export function announceUpdatesStored(): void {
  for (const listener of checkListeners) listener();
}
