// Where a track plays from: its kept copy on disk when there is one, else its remote address
// while the web view is online.
import { readFile } from "../bridge/fs";
import { keptCopyPath } from "../offline/offline-files";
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

/**
 * The whole file read through the file service into an in-memory "audio/mpeg" object. Only for
 * when the media server is missing: WebKit cannot seek in such a copy of a long file, but it plays.
 */
async function inMemoryAddress(relativePath: string): Promise<string> {
  const bytes = await readFile(relativePath, { baseDir: "Download" });
  return URL.createObjectURL(new Blob([new Uint8Array(bytes)], { type: "audio/mpeg" }));
}

/**
 * The kept copy's address, or undefined when it is not on disk: the media server's address, or
 * an in-memory copy when the host could not start the server. Release it with `releaseSource`
 * (release-source.ts).
 */
async function keptCopyAddress(
  locale: string,
  category: TrackCategory,
  title: string,
  mediaBase?: string,
): Promise<string | undefined> {
  try {
    const kept = await keptCopyPath(locale, category, keptFileTitle(title), "mp3");
    if (kept === undefined) return undefined;
    return mediaAddress(kept, mediaBase) ?? (await inMemoryAddress(kept));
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
    return (await keptCopyPath(locale, category, keptFileTitle(title), "mp3")) !== undefined;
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
