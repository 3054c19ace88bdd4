// The name a track's place and heard mark are kept under in the user store (user-store/track-keys
// for sermons and hymns): a sermon's recording by the sermon's number and the player's id of the
// recording (the sermon's id), a hymn by its id, anything else (a verse link's file) by its address.
import { hymnTrackKey, sermonTrackKey } from "../user-store/track-keys";
import { trackCategory } from "./track-category";
import { isSet, type TrackFields } from "./track-fields";

/** The store takes keys up to this length. */
export const TRACK_KEY_LIMIT = 512;

// A short, stable digest (FNV-1a) for an address too long to be part of a key.
function digest(text: string): string {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 0x01000193);
  }
  return (hash >>> 0).toString(16).padStart(8, "0");
}

export function otherTrackKey(lang: string, url: string): string {
  const key = `${lang}/other/${url}`;
  return key.length <= TRACK_KEY_LIMIT ? key : `${lang}/other/#${digest(url)}-${url.length}`;
}

/** A sermon's number from its id: the player knows a sermon by its id, the store by its number. */
export type SermonNumberLookup = (lang: string, id: number | string) => Promise<number | undefined>;

/** The key of the track in `fields`, undefined when there is no track. */
export async function trackKeyOf(
  lang: string,
  fields: TrackFields,
  sermonNumber: SermonNumberLookup,
): Promise<string | undefined> {
  if (!fields.audioUrl) return undefined;
  const category = trackCategory(fields.audioTitle, fields.albumId);
  if (category === "Hymns" && isSet(fields.audioId)) return hymnTrackKey(lang, fields.audioId);
  if (category === "Sermons" && isSet(fields.audioId)) {
    const number = await sermonNumber(lang, fields.audioId).catch((error: unknown) => {
      console.error("The sermon's number for its track was not found:", error);
      return undefined;
    });
    if (number !== undefined) return sermonTrackKey(lang, number, fields.audioId);
  }
  return otherTrackKey(lang, fields.audioUrl);
}
