// Track keys of the listening places: one form for every part of the page, because the host
// clears a sermon's heard marks by the key's prefix.

/** The recording `audioId` of sermon `sermon` in `lang`. */
export function sermonTrackKey(lang: string, sermon: number, audioId: string | number): string {
  return `${sermonTrackPrefix(lang, sermon)}${audioId}`;
}

/** What every recording key of the sermon starts with. */
export function sermonTrackPrefix(lang: string, sermon: number): string {
  return `${lang}/sermon/${sermon}/`;
}

export function hymnTrackKey(lang: string, hymnId: string | number): string {
  return `${lang}/hymn/${hymnId}`;
}
