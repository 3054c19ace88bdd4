// The sermon the navigation state names, with the progress of its language database while that is
// being fetched.
import { useQuery } from "@tanstack/react-query";
import { useCallback, useState } from "react";
import type { DownloadProgress } from "../../../shared/lib/data/download-progress";
import { loadSermon, type SermonWithVerses } from "../queries/sermons";

export interface DatabaseProgress {
  open: boolean;
  progress: DownloadProgress;
}

const NO_PROGRESS: DatabaseProgress = {
  open: false,
  progress: { percent: 0, downloadSize: 0, totalSize: 0 },
};

function sermonQueryKey(locale: string, number: string) {
  return ["sermon", locale, number] as const;
}

export function useReaderSermon(locale: string, number: string) {
  const [database, setDatabase] = useState<DatabaseProgress>(NO_PROGRESS);
  const query = useQuery<SermonWithVerses>({
    queryKey: sermonQueryKey(locale, number),
    queryFn: () =>
      loadSermon(
        "sermons",
        locale,
        { column: "number", value: number },
        undefined,
        // Any report opens the dialog; it can only be closed once the download is complete.
        (progress) => setDatabase({ open: true, progress }),
      ),
  });
  const closeDatabaseDialog = useCallback(
    () => setDatabase((current) => ({ ...current, open: false })),
    [],
  );
  return { query, database, closeDatabaseDialog };
}
