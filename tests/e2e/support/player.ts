// The audio player from outside: tones made with sox, kept files fetched the way the download
// control does it, the downloads menu and the player bar driven by their accessible names.
// Over 300 lines: every step of the player that the scenarios share, kept in one place.
import { execFileSync } from "node:child_process";
import path from "node:path";

import { downloadLocation } from "../../../frontend/shared/lib/offline/download-paths";
import { fileNameFromDisplayName } from "../../../frontend/shared/lib/offline/file-names";
import type { Browser, RunningApp } from "./app";
import { putHistoryRecords } from "./download-history";
import { callOutcome, startCall } from "./page-bridge";
import { eventually } from "./scenario";

/** A mono sine tone of `seconds` as MP3 (low rates keep long files small and quick to make). */
export function makeTone(
  file: string,
  seconds: number,
  hertz: number,
  rate = 22050,
): void {
  execFileSync("sox", [
    "-n",
    "-r",
    String(rate),
    "-c",
    "1",
    file,
    "synth",
    String(seconds),
    "sine",
    String(hertz),
  ]);
}

export interface Sermon {
  id: number;
  title: string; // "chapter : title", as the sermon screens hand it to the player
}

/** Active sermons with audio from a content database, in number order. */
export function sermonsWithAudio(db: string, count: number): Sermon[] {
  const out = execFileSync("sqlite3", [
    "-json",
    db,
    `SELECT id, chapter, title FROM sermons WHERE is_active = 1 AND audio <> '' ORDER BY number LIMIT ${count}`,
  ]).toString();
  return (
    JSON.parse(out || "[]") as { id: number; chapter: string; title: string }[]
  ).map((r) => ({ id: r.id, title: `${r.chapter} : ${r.title}` }));
}

export interface KeptTrack {
  record: Record<string, unknown>;
  relativePath: string;
  absolutePath: string;
}

/** The download record the download control keeps for a sermon's audio. */
function sermonRecord(
  sermon: Sermon,
  url: string,
  locale: string,
): KeptTrack["record"] {
  return {
    fileName: fileNameFromDisplayName(sermon.title),
    fileOriginalName: sermon.title,
    url,
    lng: locale,
    folder: "Sermons",
    progress: 0,
    downloadedSize: 0,
    totalSize: 0,
    status: "downloading",
    modelId: sermon.id,
  };
}

// The page's own list and the history file every copy shares, as a download control writes them.
async function upsertRecord(
  app: RunningApp,
  record: KeptTrack["record"],
): Promise<void> {
  await app.browser.execute((r: Record<string, unknown>) => {
    const list = JSON.parse(
      localStorage.getItem("download_history") ?? "[]",
    ) as Record<string, unknown>[];
    const at = list.findIndex(
      (x) => x.fileName === r.fileName && x.folder === r.folder,
    );
    if (at >= 0) list[at] = r;
    else list.push(r);
    localStorage.setItem("download_history", JSON.stringify(list));
  }, record);
  await putHistoryRecords(app.dataDir, [record]);
}

/**
 * Keeps a sermon's audio as the download control does: folders made through the file service,
 * a "downloading" record, the host's `download_audio`, then the record completed with the host's
 * final figures. (The control itself sits on sermon rows, which no screen shows yet.)
 */
export async function keepSermonAudio(
  app: RunningApp,
  sermon: Sermon,
  url: string,
  locale = "en-en",
): Promise<KeptTrack> {
  const record = sermonRecord(sermon, url, locale);
  const { folder, path: relativePath } = downloadLocation(
    locale,
    "Sermons",
    String(record.fileName),
    "mp3",
  );
  await app.invoke("plugin:fs|mkdir", {
    path: folder,
    options: { baseDir: "Download", recursive: true },
  });
  const absolutePath = path.join(app.downloadsDir, relativePath);
  await upsertRecord(app, record);
  const key = `keep-${sermon.id}`;
  await startCall(app.browser, key, "download_audio", {
    id: String(sermon.id),
    url,
    fileFullPath: absolutePath,
  });
  const outcome = await eventually(
    () => callOutcome(app.browser, key),
    (o) => o !== undefined,
    `the download of ${sermon.title}`,
    30000,
  );
  if (outcome?.failure !== undefined) {
    await upsertRecord(app, { ...record, status: "error" });
    throw new Error(`download_audio failed: ${outcome.failure}`);
  }
  const result = (
    typeof outcome!.value === "string"
      ? JSON.parse(outcome!.value)
      : outcome!.value
  ) as { downloaded_mb: number; total_mb: number; status: string };
  const done = {
    ...record,
    progress: 100,
    downloadedSize: Math.round(result.downloaded_mb * 10) / 10,
    totalSize: Math.round(result.total_mb * 10) / 10,
    status: result.status === "Completed" ? "completed" : "error",
  };
  await upsertRecord(app, done);
  return { record: done, relativePath, absolutePath };
}

/** A completed record for a file that is not (or no longer) on disk. */
export async function recordWithoutFile(
  app: RunningApp,
  sermon: Sermon,
  url: string,
  locale = "en-en",
): Promise<void> {
  await upsertRecord(app, {
    ...sermonRecord(sermon, url, locale),
    progress: 100,
    status: "completed",
  });
}

export interface AudioFigures {
  src: string;
  /** The element's src attribute: what the player gave it. */
  attribute: string;
  networkState: number;
  currentTime: number;
  duration: number;
  paused: boolean;
  ended: boolean;
  readyState: number;
}

/** Where the host's loopback server answers for kept files ("http://127.0.0.1:N/…"). */
export async function settingsMediaBase(app: RunningApp): Promise<string> {
  return (await app.browser.execute(
    () =>
      (window as unknown as { __TOLMAR_SETTINGS__: { mediaBase?: string } })
        .__TOLMAR_SETTINGS__.mediaBase ?? "",
  )) as string;
}

/** The application's one audio element. */
export async function audioFigures(browser: Browser): Promise<AudioFigures> {
  return (await browser.execute(() => {
    const a = document.querySelector("audio");
    return a
      ? {
          src: a.currentSrc || a.getAttribute("src") || "",
          attribute: a.getAttribute("src") ?? "",
          networkState: a.networkState,
          currentTime: a.currentTime,
          duration: Number.isFinite(a.duration) ? a.duration : -1,
          paused: a.paused,
          ended: a.ended,
          readyState: a.readyState,
        }
      : {
          src: "",
          attribute: "",
          networkState: 0,
          currentTime: 0,
          duration: -1,
          paused: true,
          ended: false,
          readyState: 0,
        };
  })) as AudioFigures;
}

/**
 * Waits until the element plays `src` (matching) and its time has moved past `after`. WebKit's
 * GStreamer pipeline under Xvfb sometimes stops just after its first frames while still loading
 * (readyState 2, not paused; seen on every build, 1 run in 3 to 10 of a playback scenario, the
 * same file playing on when sought): after 3 s without moving, the element is sought to where it
 * stands, once, which sets the pipeline going again, and the run says so.
 */
export async function waitForPlayback(
  browser: Browser,
  src: (s: string) => boolean,
  after = 0.3,
  ms = 15000,
): Promise<AudioFigures> {
  let last = -1;
  let since = Date.now();
  let nudged = false;
  return eventually(
    async () => {
      const f = await audioFigures(browser);
      if (f.currentTime !== last) {
        last = f.currentTime;
        since = Date.now();
      } else if (
        !nudged &&
        !f.paused &&
        f.currentTime > 0 &&
        Date.now() - since > 3000
      ) {
        nudged = true;
        console.log(
          `# playback stood at ${f.currentTime} s (readyState ${f.readyState}): sought`,
        );
        await browser.execute(() => {
          const a = document.querySelector("audio");
          if (a) a.currentTime = a.currentTime;
        });
      }
      return f;
    },
    (f) => src(f.src) && !f.paused && f.currentTime > after,
    "playback",
    ms,
  );
}

/** Opens the downloads menu in the header and presses play on the record shown as `title`. */
export async function playFromDownloadsMenu(
  browser: Browser,
  title: string,
): Promise<void> {
  const rows = () => browser.$$('[data-testid="download-row"]');
  // A press while the header is still settling can go unanswered: press again until it opens.
  await eventually(
    async () => {
      if ((await rows().length) > 0) return true;
      const menu = browser.$('header button[aria-label="Download"]');
      if (await menu.isClickable()) await menu.click();
      await new Promise((r) => setTimeout(r, 500));
      return (await rows().length) > 0;
    },
    (open) => open,
    "the downloads menu opens",
  );
  // The menu re-reads the history every second, so a new record may take a moment to show.
  const titles = () =>
    browser.execute(() =>
      [...document.querySelectorAll('[data-testid="download-row"]')].map(
        (row) => row.querySelector("span")?.textContent ?? "",
      ),
    );
  const shown = await eventually(
    titles,
    (list) => list.includes(title),
    `the downloads menu row of ${title}`,
  );
  const at = shown.indexOf(title);
  await rows()[at]!.$('button[aria-label="Play"]').click();
}

/** The player bar's stop button, then Confirm: the player closes. */
export async function stopPlayer(browser: Browser): Promise<void> {
  await browser.$('section button[aria-label="Stop"]').click();
  const confirm = await browser.$('[role="dialog"]').$("button=Confirm");
  await confirm.waitForClickable({ timeout: 5000 });
  await confirm.click();
  await eventually(
    () => browser.$("section button[aria-label='Stop']").isExisting(),
    (present) => !present,
    "the player bar goes away",
  );
}

/** The text of the alert dialog on screen, or "" when there is none. */
export async function alertText(browser: Browser): Promise<string> {
  const dialog = await browser.$('[role="dialog"]');
  return (await dialog.isExisting()) ? await dialog.getText() : "";
}

/**
 * Sets the element's position and waits for the seek to settle: where the element says it
 * landed, how long the seek took, and where playback is one second later (the pipeline's own
 * position, so a seek that landed elsewhere shows there).
 */
export async function seekTo(
  browser: Browser,
  seconds: number,
): Promise<{ landed: number; ms: number; later: number; laterMs: number }> {
  return (await browser.executeAsync(
    (target: number, done: (r: unknown) => void) => {
      const a = document.querySelector("audio")!;
      const started = performance.now();
      const fail = setTimeout(
        () => done({ landed: -1, ms: -1, later: -1, laterMs: -1 }),
        20000,
      );
      a.addEventListener(
        "seeked",
        () => {
          const landed = a.currentTime;
          const settled = performance.now();
          setTimeout(() => {
            clearTimeout(fail);
            done({
              landed,
              ms: settled - started,
              later: a.currentTime,
              laterMs: performance.now() - settled,
            });
          }, 1000);
        },
        { once: true },
      );
      a.currentTime = target;
    },
    seconds,
  )) as { landed: number; ms: number; later: number; laterMs: number };
}
