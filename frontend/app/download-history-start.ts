// The download history's start, once the first screen is up (nothing on it shows the history):
// the downloads an earlier run left unfinished are marked failed, then this copy joins the list it
// shares with other copies of the program. This copy's own list first: another copy's running
// downloads in the shared file are not ours to end. A download started sooner marks them itself.
let started = false;

export function startDownloadHistory(): void {
  if (started) return;
  started = true;
  import("../shared/lib/offline/download-history")
    .then((history) => {
      history.failInterruptedDownloads();
      return history.shareHistory();
    })
    .catch((error: unknown) => console.error("Cannot share the download history:", error));
}
