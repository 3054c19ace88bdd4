// Where a track plays from: its kept copy on disk when there is one, else its remote address
// while the web view is online.
import { readOfflineFile } from "../offline/offline-files";
import { mediaAddress } from "./media-address";
import { keptFileTitle, type TrackCategory } from "./track-category";

export type ResolvedSource =
  { kind: "kept"; url: string } | { kind: "remote"; url: string } | { kind: "offline" };

export interface SourceRequest {
  locale: string;
  category: TrackCategory;
  title: string;
  audioUrl: string;
  online: boolean;
  mediaBase?: string;
}

/** The kept copy's media-server address, or undefined when it is not on disk. */
export async function keptCopyAddress(
  locale: string,
  category: TrackCategory,
  title: string,
  mediaBase?: string,
): Promise<string | undefined> {
  try {
    const kept = await readOfflineFile(locale, category, keptFileTitle(title), "mp3");
    return mediaAddress(kept.relativePath, mediaBase);
  } catch {
    return undefined;
  }
}

/** True when the kept copy of `title` is on disk. */
export async function isKept(
  locale: string,
  category: TrackCategory,
  title: string,
): Promise<boolean> {
  try {
    await readOfflineFile(locale, category, keptFileTitle(title), "mp3");
    return true;
  } catch {
    return false;
  }
}

export async function resolveSource(request: SourceRequest): Promise<ResolvedSource> {
  const kept = await keptCopyAddress(
    request.locale,
    request.category,
    request.title,
    request.mediaBase,
  );
  if (kept) return { kind: "kept", url: kept };
  if (!request.online) return { kind: "offline" };
  return { kind: "remote", url: request.audioUrl };
}
