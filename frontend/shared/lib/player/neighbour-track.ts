// The track before or after the current one. Started from the download history, the player walks
// that list; otherwise it follows the content database: hymns by order within their album,
// everything else by sermon number.
import type { Row } from "../bridge/sql";
import { historyNeighbour, readHistory, type DownloadRecord } from "../offline/download-history";
import { findNextSong, previousItem } from "./neighbours-query";
import { isKept } from "./resolve-source";
import { sermonTitle, trackCategory } from "./track-category";
import type { AudioTrack, RepeatMode } from "./audio-track";

type Id = string | number;

export interface CurrentTrack {
  audioId?: Id;
  albumId?: Id;
  /** The history marker: set when the track came from the download history. */
  fileOriginalName?: string;
}

export interface NeighbourRequest {
  direction: "next" | "previous";
  locale: string;
  current: CurrentTrack;
  repeatMode: RepeatMode;
  /** Only next uses it, and only with repeat "all". */
  wrapTarget?: Id;
  online: boolean;
  history?: readonly DownloadRecord[];
}

export type NeighbourOutcome =
  { kind: "track"; track: AudioTrack } | { kind: "offline" } | { kind: "none" };

const hasAlbum = (albumId: Id | undefined): albumId is Id => albumId != null && albumId !== "";

function fromHistory(request: NeighbourRequest, audioId: Id): NeighbourOutcome | undefined {
  const records = request.history ?? readHistory();
  const record = historyNeighbour(audioId, request.direction === "next" ? "+" : "-", records);
  if (!record) return undefined;
  return {
    kind: "track",
    track: {
      url: record.url,
      title: record.fileOriginalName,
      modelId: record.modelId,
      albumId: hasAlbum(record.albumId) ? record.albumId : undefined,
      autoplay: true,
      historyMarker: record.fileOriginalName || request.current.fileOriginalName,
    },
  };
}

async function databaseRow(request: NeighbourRequest, audioId: Id): Promise<Row | undefined> {
  const { albumId } = request.current;
  const rows =
    request.direction === "next"
      ? await findNextSong(
          request.locale,
          audioId,
          albumId,
          request.repeatMode === "all" ? request.wrapTarget : undefined,
        )
      : await previousItem(request.locale, audioId, albumId);
  const row = rows[0];
  const present = hasAlbum(albumId) ? row?.album_id != null : row?.chapter != null;
  return present ? row : undefined;
}

export async function findNeighbourTrack(request: NeighbourRequest): Promise<NeighbourOutcome> {
  const { audioId, albumId, fileOriginalName } = request.current;
  if (audioId == null || audioId === "") return { kind: "none" };

  if (fileOriginalName) {
    const walked = fromHistory(request, audioId);
    if (walked) return walked;
  }

  const row = await databaseRow(request, audioId);
  if (!row || !row.audio) return { kind: "none" };
  const hymn = hasAlbum(albumId);
  const title = hymn ? String(row.title ?? "") : sermonTitle(row);
  const track: AudioTrack = {
    url: String(row.audio),
    title,
    modelId: row.id as Id,
    albumId: hymn ? (row.album_id as Id) : undefined,
    autoplay: true,
  };
  // Looked up where the player will look for it: the new item's own folder.
  if (
    !request.online &&
    !(await isKept(request.locale, trackCategory(title, track.albumId), title))
  ) {
    return { kind: "offline" };
  }
  return { kind: "track", track };
}
