// Fetches a whole content database. The content service names a signed address, which may be on
// another host (a storage or CDN host); the host program streams the file to disk beside the copy
// in use and puts it in place only once SQLite finds it whole and sound. So a failed, cancelled or
// damaged download never touches the file already there, and no database passes through the page.
import {
  cancelDownload,
  type DbInfo,
  downloadDatabaseFile,
  type ProgressRecord,
} from "../bridge/commands";
import { listen } from "../bridge/events";
import { exists } from "../bridge/fs";
import { failedWith, type Outcome } from "../failures/failure-reason";
import { placeMarksAgain } from "../marks/marks-placement";
import { announceDatabaseReplaced } from "./database-replaced";
import { STALL_LIMIT_MS } from "../failures/stall-limit";
import { locateDatabase } from "./database-location";
import { type CancelTest, type ProgressCallback, roundHostProgress } from "./download-progress";

interface Waiter {
  onProgress?: ProgressCallback;
  isCancelled?: CancelTest;
}

interface InFlight {
  waiters: Waiter[];
  done: Promise<Outcome>;
}

// One download per file: a second request for a file being fetched waits for that download.
const inFlight = new Map<string, InFlight>();
// How many downloads of each file have ended: a look at the disk that overlapped one is stale.
const endings = new Map<string, number>();
let downloads = 0;

// How often a cancel is looked for while no chunk arrives (a stalled connection).
const CANCEL_POLL_MS = 200;

const CANCELLED = "Download cancelled by user.";

/**
 * Downloads the database of `locale` from `address`. Resolves true once the new file is in place.
 * Never fails: every failure is logged and leaves the earlier file (if any) as it was.
 */
export async function downloadDatabase(
  address: string,
  locale: string,
  isCommon = false,
  onProgress?: ProgressCallback,
  isCancelled?: CancelTest,
): Promise<boolean> {
  const outcome = await databaseDownload(address, locale, isCommon, onProgress, isCancelled);
  return outcome.state === "done";
}

/** As `downloadDatabase`, answering how it ended: done, cancelled, or failed and why. */
export async function databaseDownload(
  address: string,
  locale: string,
  isCommon = false,
  onProgress?: ProgressCallback,
  isCancelled?: CancelTest,
): Promise<Outcome> {
  try {
    const info = await locateDatabase(locale, isCommon);
    return await joinOrStart(info, address, locale, isCommon, { onProgress, isCancelled });
  } catch (error) {
    console.error(error);
    return failedWith(error);
  }
}

/**
 * Fetches the database `info` locates (of `locale`) unless it is on disk, joining a download of
 * it already running. Resolves true once the file is there. Never fails, as `downloadDatabase`.
 */
export async function fetchDatabaseIfAbsent(
  info: DbInfo,
  address: string,
  locale: string,
  isCommon = false,
  onProgress?: ProgressCallback,
  isCancelled?: CancelTest,
): Promise<boolean> {
  try {
    const waiter: Waiter = { onProgress, isCancelled };
    for (;;) {
      if (inFlight.has(info.dbpath))
        return (await joinOrStart(info, address, locale, isCommon, waiter)).state === "done";
      const seen = endings.get(info.dbpath) ?? 0;
      if (await exists(info.dbpath, { baseDir: "AppData" })) return true;
      // A download that began or ended while the disk was looked at decides: look again.
      if (inFlight.has(info.dbpath) || (endings.get(info.dbpath) ?? 0) !== seen) continue;
      return (await joinOrStart(info, address, locale, isCommon, waiter)).state === "done";
    }
  } catch (error) {
    console.error(error);
    return false;
  }
}

// Joins the download of the file under way, or starts one; nothing is awaited between the look
// at the running downloads and the registration of a new one.
function joinOrStart(
  info: DbInfo,
  address: string,
  locale: string,
  isCommon: boolean,
  waiter: Waiter,
): Promise<Outcome> {
  const running = inFlight.get(info.dbpath);
  if (running) {
    running.waiters.push(waiter);
    return running.done;
  }
  const waiters = [waiter];
  // Registered before any work starts, so even an immediate failure clears its own entry.
  const entry: InFlight = { waiters, done: Promise.resolve({ state: "cancelled" }) };
  inFlight.set(info.dbpath, entry);
  entry.done = (async () => {
    try {
      const url = await signedAddress(address);
      await fetchIntoPlace(url, locale, isCommon, info.dbpath, waiters);
      return { state: "done" } as const;
    } catch (error) {
      console.error(error);
      if (error instanceof Error && error.message === CANCELLED)
        return { state: "cancelled" } as const;
      return failedWith(error);
    } finally {
      inFlight.delete(info.dbpath);
      endings.set(info.dbpath, (endings.get(info.dbpath) ?? 0) + 1);
    }
  })();
  // What was read from the old file is read again, and the reader's marks follow the new text;
  // only once the download is over, since the pass opens the database, which would otherwise
  // wait for this very download.
  void entry.done.then(async (outcome) => {
    if (outcome.state !== "done") return;
    announceDatabaseReplaced(locale, isCommon);
    if (!isCommon) await placeMarksAgain(locale);
  });
  return entry.done;
}

// Any one waiter's cancel stops the download: that user asked for it to stop. The others see the
// failure and may ask again.
function cancelled(waiters: Waiter[]): boolean {
  return waiters.some((w) => w.isCancelled?.() === true);
}

async function signedAddress(address: string): Promise<string> {
  // The host's stall limit does not cover this request: a service that holds it open must not
  // keep the download waiting for ever.
  const signed = await fetch(`${address}?t=${Date.now()}`, {
    cache: "no-store",
    signal: AbortSignal.timeout(STALL_LIMIT_MS),
  });
  if (!signed.ok || !signed.body) throw new Error("Failed to fetch signed url.");
  const { download_url: url } = (await signed.json()) as { download_url?: unknown };
  if (typeof url !== "string" || url === "") throw new Error("Failed to fetch signed url.");
  return url;
}

async function fetchIntoPlace(
  url: string,
  locale: string,
  isCommon: boolean,
  dbpath: string,
  waiters: Waiter[],
): Promise<void> {
  if (cancelled(waiters)) throw new Error(CANCELLED);
  const id = `database:${dbpath}:${++downloads}`;
  let stopping = false;
  let completed = false;
  const stopIfCancelled = () => {
    if (!stopping && cancelled(waiters)) {
      stopping = true;
      cancelDownload(id).catch((error: unknown) => console.error(error));
    }
    return stopping;
  };
  const report = (record: ProgressRecord) => {
    const progress = roundHostProgress(record);
    // 100 % means the new database is in place: the last chunk still has the check to pass.
    if (record.status !== "Completed") progress.percent = Math.min(progress.percent, 99);
    for (const w of waiters) w.onProgress?.(progress);
  };
  const unlisten = await listen("download_progress", ({ payload }) => {
    const record = payload as ProgressRecord;
    if (record?.id !== id) return;
    if (record.status === "Completed") {
      completed = true;
      report(record);
    } else if (record.status === "Downloading" && !stopIfCancelled()) report(record);
  });
  const poll = setInterval(stopIfCancelled, CANCEL_POLL_MS);
  try {
    const answer = await downloadDatabaseFile({ id, url, initial: locale, isCommon });
    // The host's final event may reach the page after its answer, once nobody listens.
    if (answer.status === "Completed" && !completed) report(answer);
  } catch (error) {
    if (stopping) throw new Error(CANCELLED);
    // The host's text for a refused request; this layer's own names the step.
    if (error instanceof Error && error.message === "Upstream error") {
      throw new Error("Failed to fetch file.");
    }
    throw error;
  } finally {
    clearInterval(poll);
    unlisten();
  }
}
