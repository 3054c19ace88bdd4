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
  const available = readAvailableUpdates().find((r) => r.langue === locale);
  if (!available) return undefined;
  const applied = readLastUpdates().find((r) => r.langue === locale);
  const appliedTime = applied ? releaseTime(applied.updated_at) : 0;
  // A date that does not parse on either side never counts as later.
  if (!(releaseTime(available.updated_at) > appliedTime)) return undefined;
  const waiting = readLanguagesToUpdate();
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
