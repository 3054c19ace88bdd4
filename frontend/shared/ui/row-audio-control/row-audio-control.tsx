// Play/pause and download beside a sermon or hymn that has audio.
import { Download, Pause, Play } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useTrackButton } from "../../lib/player/player-context";
import { useLanguage } from "../../lib/i18n/language-context";
import { fileNameFromDisplayName } from "../../lib/offline/file-names";
import { sermonTitle } from "../../lib/player/track-category";
import { showAlert } from "../dialogs/alert-store";
import { DownloadControl } from "../download-control/download-control";
import { isKeptNow, useKeptFile } from "./use-kept-file";

export interface AudioRow {
  id: number | string;
  audio?: string | null;
  title?: string | null;
  /** Sermons only. */
  chapter?: string | null;
  /** Hymns only. */
  album_id?: number | string | null;
}

export interface RowAudioControlProps {
  row: AudioRow;
  category: "Sermons" | "Hymns";
  /** Whether the row's file is kept; checked on disk when not given. */
  downloaded?: boolean;
  /** Told when a download of the row's file starts. */
  onDownloadStarted?: () => void;
  /** Told when a download of the row's file has finished. */
  onDownloaded?: () => void;
}

const OCEAN = "text-ocean dark:text-white";
const ORANGE = "text-orange-500";

export function RowAudioControl({
  row,
  category,
  downloaded,
  onDownloadStarted,
  onDownloaded,
}: RowAudioControlProps) {
  const { t } = useTranslation();
  const { lng } = useLanguage();
  const player = useTrackButton(row.audio ?? "");
  const title = category === "Sermons" ? sermonTitle(row) : String(row.title ?? "");
  const albumId = category === "Hymns" && row.album_id != null ? row.album_id : undefined;
  const [keptOnDisk, recheck] = useKeptFile(lng, category, title, downloaded === undefined);
  const kept = downloaded ?? keptOnDisk;

  if (!row.audio) return null;
  const audio = row.audio;
  const loaded = player.state !== "idle";

  const start = async () => {
    if (!navigator.onLine && !(await isKeptNow(lng, category, title))) {
      void showAlert(t("alert.cannot_download"));
      return;
    }
    player.setAudio({ url: audio, title, modelId: row.id, albumId, autoplay: true });
  };

  const playing = player.state === "playing";
  const Icon = playing ? Pause : Play;
  return (
    <span className="inline-flex items-center gap-2">
      <button
        type="button"
        aria-label={`${playing ? t("button.pause") : t("button.play")} ${title}`}
        data-state={player.state}
        className={`inline-flex cursor-pointer items-center rounded-sm focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none ${loaded ? ORANGE : OCEAN}`}
        onClick={() => (loaded ? player.togglePlayPause() : void start())}
      >
        <Icon aria-hidden size={20} />
      </button>
      <DownloadControl
        url={audio}
        fileName={fileNameFromDisplayName(title)}
        folder={category}
        displayName={title}
        modelId={row.id}
        albumId={albumId}
        onFinished={(finished) => {
          if (!finished) {
            onDownloadStarted?.();
            return;
          }
          recheck();
          onDownloaded?.();
        }}
        icon={<Download aria-hidden size={20} className={kept ? ORANGE : OCEAN} />}
      />
    </span>
  );
}
