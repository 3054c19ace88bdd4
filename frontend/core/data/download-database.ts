// Fetches a whole content database from the content service and writes it in one piece, so a
// failed or cancelled download never touches the file already there.
import { mkdir, writeFile } from "../bridge/fs";
import { locateDatabase } from "./database-location";
import { type CancelTest, type ProgressCallback, roundProgress } from "./download-progress";

interface Waiter {
  onProgress?: ProgressCallback;
  isCancelled?: CancelTest;
}

interface InFlight {
  waiters: Waiter[];
  done: Promise<void>;
}

// One download per file: a second request for a file being fetched waits for that download.
const inFlight = new Map<string, InFlight>();

/**
 * Downloads the database of `locale` from `address`. Never fails: every failure is logged and
 * leaves the earlier file (if any) as it was.
 */
export async function downloadDatabase(
  address: string,
  locale: string,
  isCommon = false,
  onProgress?: ProgressCallback,
  isCancelled?: CancelTest,
): Promise<void> {
  try {
    const info = await locateDatabase(locale, isCommon);
    const waiter: Waiter = { onProgress, isCancelled };
    const running = inFlight.get(info.dbpath);
    if (running) {
      running.waiters.push(waiter);
      return await running.done;
    }
    const waiters = [waiter];
    // Registered before any work starts, so even an immediate failure clears its own entry.
    const entry: InFlight = { waiters, done: Promise.resolve() };
    inFlight.set(info.dbpath, entry);
    entry.done = (async () => {
      try {
        await mkdir(info.subdir, { baseDir: "AppData", recursive: true });
        const bytes = await fetchDatabase(address, waiters);
        await writeFile(info.dbpath, bytes, { baseDir: "AppData" });
      } catch (error) {
        console.error(error);
      } finally {
        inFlight.delete(info.dbpath);
      }
    })();
    await entry.done;
  } catch (error) {
    console.error(error);
  }
}

// Cancelled only when everyone waiting for the file asked for it.
function cancelled(waiters: Waiter[]): boolean {
  return waiters.every((w) => w.isCancelled?.() === true);
}

async function fetchDatabase(address: string, waiters: Waiter[]): Promise<Uint8Array> {
  const signed = await fetch(`${address}?t=${Date.now()}`, { cache: "no-store" });
  if (!signed.ok || !signed.body) throw new Error("Failed to fetch signed url.");
  const { download_url: url } = (await signed.json()) as { download_url?: unknown };
  if (typeof url !== "string" || url === "") throw new Error("Failed to fetch signed url.");

  const file = await fetch(url, { cache: "no-store" });
  if (!file.ok || !file.body) throw new Error("Failed to fetch file.");
  const header = file.headers.get("Content-Length");
  const total = header === null ? NaN : Number.parseInt(header, 10);
  if (!Number.isFinite(total) || total < 0) {
    await file.body.cancel();
    throw new Error("No content-length header in response.");
  }

  const reader = file.body.getReader();
  const chunks: Uint8Array[] = [];
  let received = 0;
  for (;;) {
    if (cancelled(waiters)) {
      await reader.cancel();
      throw new Error("Download cancelled by user.");
    }
    const { done, value } = await reader.read();
    if (done) break;
    if (value.length === 0) continue;
    chunks.push(value);
    received += value.length;
    const progress = roundProgress(received, total);
    for (const w of waiters) w.onProgress?.(progress);
  }
  // A body shorter than announced is a broken database; keep the old file instead.
  if (received < total) throw new Error(`Download incomplete: ${received} of ${total} bytes.`);

  const bytes = new Uint8Array(received);
  let offset = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, offset);
    offset += chunk.length;
  }
  return bytes;
}
