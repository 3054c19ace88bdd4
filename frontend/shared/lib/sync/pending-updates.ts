// Which language databases have a newer release waiting, and recording one as applied.
import type { ReleaseRecord } from "../api/content-api";
import {
  readAvailableUpdates,
  readLanguagesToUpdate,
  readLastUpdates,
  releaseTime,
  writeLanguagesToUpdate,
  writeLastUpdates,
} from "./update-stores";

/** The waiting release of `locale`, if any; a waiting locale is noted in the to-update list. */
export function pendingUpdateFor(locale: string): ReleaseRecord | undefined {
  const waiting = readLanguagesToUpdate();
  const available = readAvailableUpdates().find((r) => r.langue === locale);
  const notWaiting = () => {
    // The badge counts this list: a locale that no longer waits leaves it.
    if (waiting.includes(locale)) writeLanguagesToUpdate(waiting.filter((c) => c !== locale));
    return undefined;
  };
  if (!available) return notWaiting();
  const applied = readLastUpdates().find((r) => r.langue === locale);
  const appliedTime = applied ? releaseTime(applied.updated_at) : 0;
  // A date that does not parse on either side never counts as later.
  if (!(releaseTime(available.updated_at) > appliedTime)) return notWaiting();
  if (!waiting.includes(locale)) writeLanguagesToUpdate([...waiting, locale]);
  return available;
}

export function markUpdateApplied(record: ReleaseRecord): void {
  const last = readLastUpdates();
  const at = last.findIndex((r) => r.langue === record.langue);
  if (at >= 0) last[at] = record;
  else last.push(record);
  writeLastUpdates(last);
  writeLanguagesToUpdate(readLanguagesToUpdate().filter((code) => code !== record.langue));
}

/**
 * Records a copy of `locale` just downloaded whole: it holds every release up to now, so only a
 * later one waits. Without this a new language counted as waiting from the next check on.
 */
export function markDownloaded(locale: string, now = new Date()): void {
  const available = readAvailableUpdates().find((r) => r.langue === locale);
  // The later of the two, should this machine's clock be behind the service's.
  const at = Math.max(now.getTime(), releaseTime(available?.updated_at) || 0);
  markUpdateApplied({ ...available, langue: locale, updated_at: new Date(at).toISOString() });
}
