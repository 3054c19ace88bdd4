// What a click on a verse link does: play or open the kept file, or fetch it (playing audio and
// video from the network meanwhile), or tell the user that they are offline.
import { useCallback, useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useAudioPlayer } from "../../../shared/lib/player/player-context";
import { useLanguage } from "../../../shared/lib/i18n/language-context";
import { downloadLocation } from "../../../shared/lib/offline/download-paths";
import { startDownload } from "../../../shared/lib/offline/file-downloads";
import { findOfflineFile, openDownloadedFile } from "../../../shared/lib/offline/offline-files";
import type { Link } from "../queries/sermon-schema";
import { showAlert } from "../../../shared/ui/dialogs/alert-store";
import { linkExtension, linkFileName } from "./link-files";

export interface LinkActivation {
  /** Percent of the last link download started from each verse (by verse id). */
  percents: ReadonlyMap<number, number>;
  activate: (link: Link, verseId: number) => Promise<void>;
}

/** `locale`: the sermon's content language, when it is not the reader's own (a parallel column). */
export function useLinkActivation(sermonId: number, locale?: string): LinkActivation {
  const { t } = useTranslation();
  const reader = useLanguage().lng;
  const lng = locale ?? reader;
  const { setAudio } = useAudioPlayer();
  const [percents, setPercents] = useState<ReadonlyMap<number, number>>(new Map());
  // Progress of a download that outlives the reader goes nowhere.
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const activate = useCallback(
    async (link: Link, verseId: number) => {
      if (!link.url) return;
      const name = linkFileName(link);
      const ext = linkExtension(link.type);
      const play = () =>
        setAudio({ url: link.url, title: name, modelId: sermonId, autoplay: true });

      const kept = await findOfflineFile(lng, "Others", name, ext);
      if (kept) {
        if (ext === "pdf") await openDownloadedFile(kept.relativePath);
        else play();
        return;
      }
      if (!navigator.onLine) {
        void showAlert(t("alert.cannot_download"));
        return;
      }
      if (ext !== "pdf") play();
      const finished = await startDownload({
        locale: lng,
        url: link.url,
        folder: "Others",
        fileName: name,
        modelId: sermonId,
        displayName: link.fileName?.trim() || name,
        ext,
        onProgress: ({ percent }) => {
          if (!mounted.current) return;
          setPercents((current) => new Map(current).set(verseId, percent));
        },
      });
      // Opened once the host has put the whole file in place: its last progress report (100 %)
      // comes before the file is renamed into its final name.
      if (ext === "pdf" && finished.status === "Completed")
        await openDownloadedFile(downloadLocation(lng, "Others", name, "pdf").path);
    },
    [lng, sermonId, setAudio, t],
  );

  return { percents, activate };
}
