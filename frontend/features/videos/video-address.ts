// Which video a card plays, and the player frame's address for it.

export interface VideoRef {
  id: string;
  playlist: boolean;
}

/**
 * The id after "?list=" (a playlist), else after "?v=", up to the first "&" or "#": further
 * parameters of a watch address ("&t=10", "&list=…") are not part of the id. Null for an
 * address with neither.
 */
export function videoOf(url: string | null | undefined): VideoRef | null {
  if (!url) return null;
  for (const [marker, playlist] of [
    ["?list=", true],
    ["?v=", false],
  ] as const) {
    const at = url.indexOf(marker);
    if (at < 0) continue;
    const id = url.slice(at + marker.length).split(/[&#]/, 1)[0] ?? "";
    return id ? { id, playlist } : null;
  }
  return null;
}

/**
 * The player's own page for a video, with its script interface on and autoplay off. A playlist
 * plays through the player's "videoseries" page.
 */
export function embedAddress(embedBase: string, video: VideoRef): string {
  const id = encodeURIComponent(video.id);
  const common = "enablejsapi=1&autoplay=0";
  return video.playlist
    ? `${embedBase}videoseries?list=${id}&${common}`
    : `${embedBase}${id}?${common}`;
}
