// Calls into the host from inside the page, the way the front end's transport does.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";

import type { Browser, RunningApp } from "./app";
import { eventually } from "./scenario";

/** The checksum the byte calls answer, of bytes seen from the test. */
export function checksum(bytes: Uint8Array): number {
  let sum = 0;
  for (const b of bytes) sum = (sum * 33 + b) >>> 0;
  return sum;
}

/** A sermon picture's bytes as its database stores them, read with the sqlite3 tool. */
export function storedPicture(db: string, name: string): Uint8Array {
  const hex = execFileSync("sqlite3", [
    db,
    `SELECT hex(file) FROM image_sermons WHERE name='${name.replace(/'/g, "''")}'`,
  ])
    .toString()
    .trim();
  return Uint8Array.from(Buffer.from(hex, "hex"));
}

/**
 * A byte call as the page's client makes it (docs/bridge.md): the arguments percent-encoded in
 * `X-Ipc-Args`; with a body (`size` pattern bytes) to the upload address, without one to ipc://.
 * `text` is the answer decoded when it is an error or JSON.
 */
export async function byteCall(
  browser: Browser,
  cmd: string,
  args: Record<string, unknown>,
  patternSize?: number,
): Promise<{ status: number; size: number; checksum: number; text: string }> {
  return (await browser.executeAsync(
    (
      c: string,
      a: Record<string, unknown>,
      n: number | null,
      done: (r: unknown) => void,
    ) => {
      const w = window as unknown as {
        __TOLMAR_BRIDGE_TOKEN__: string;
        __TOLMAR_SETTINGS__: { uploadBase?: string };
      };
      const body = n === null ? undefined : new Uint8Array(n);
      if (body)
        for (let i = 0; i < body.length; i++)
          body[i] = (i * 31 + (i >> 8)) & 0xff;
      const url = body
        ? `${w.__TOLMAR_SETTINGS__.uploadBase}${encodeURIComponent(c)}`
        : `ipc://localhost/${c}`;
      fetch(url, {
        method: "POST",
        headers: {
          "X-Ipc-Args": encodeURIComponent(JSON.stringify(a)),
          "X-Ipc-Token": w.__TOLMAR_BRIDGE_TOKEN__,
        },
        body,
      })
        .then(async (r) => {
          const bytes = new Uint8Array(await r.arrayBuffer());
          let checksum = 0;
          for (let i = 0; i < bytes.length; i++)
            checksum = (checksum * 33 + bytes[i]!) >>> 0;
          const json = (r.headers.get("Content-Type") ?? "").startsWith(
            "application/json",
          );
          const text = r.ok && !json ? "" : new TextDecoder().decode(bytes);
          done({ status: r.status, size: bytes.length, checksum, text });
        })
        .catch((e) =>
          done({ status: -1, size: 0, checksum: 0, text: String(e) }),
        );
    },
    cmd,
    args,
    patternSize ?? null,
  )) as { status: number; size: number; checksum: number; text: string };
}

/** Writes `size` pattern bytes with write_file, then reads the file back with read_file. */
export async function writeAndReadBack(
  browser: Browser,
  args: Record<string, unknown>,
  size: number,
): Promise<{
  written: Awaited<ReturnType<typeof byteCall>>;
  read: Awaited<ReturnType<typeof byteCall>>;
}> {
  const written = await byteCall(browser, "plugin:fs|write_file", args, size);
  const read = await byteCall(browser, "plugin:fs|read_file", args);
  return { written, read };
}

export function patternChecksum(size: number): number {
  let checksum = 0;
  for (let i = 0; i < size; i++)
    checksum = (checksum * 33 + ((i * 31 + (i >> 8)) & 0xff)) >>> 0;
  return checksum;
}

/** Starts recording host events in the page; read them with recordedEvents(). */
export async function recordEvents(browser: Browser): Promise<void> {
  // The page installs its dispatcher when its script has run, which may be after the start.
  await eventually(
    () =>
      browser.execute(
        () =>
          (window as unknown as { __TOLMAR_EVENTS__?: unknown })
            .__TOLMAR_EVENTS__ !== undefined,
      ),
    (installed) => installed,
    "the page's event dispatcher",
  );
  await browser.execute(() => {
    const w = window as unknown as {
      __TOLMAR_EVENTS__: {
        dispatch(b: { event: string; payload: unknown }[]): void;
      };
      __e2eEvents: { event: string; payload: unknown }[];
    };
    w.__e2eEvents = [];
    const original = w.__TOLMAR_EVENTS__.dispatch.bind(w.__TOLMAR_EVENTS__);
    w.__TOLMAR_EVENTS__.dispatch = (batch) => {
      // Copies, so later reads see the payloads as they arrived (key order included).
      w.__e2eEvents.push(
        ...(JSON.parse(JSON.stringify(batch)) as typeof batch),
      );
      original(batch);
    };
  });
}

export async function recordedEvents<T = unknown>(
  browser: Browser,
  name: string,
): Promise<T[]> {
  return (await browser.execute(
    (n: string) =>
      (
        window as unknown as {
          __e2eEvents: { event: string; payload: unknown }[];
        }
      ).__e2eEvents
        .filter((e) => e.event === n)
        .map((e) => e.payload),
    name,
  )) as T[];
}

/**
 * Starts a JSON call in the page without waiting for it: WebDriver runs one command at a time,
 * so a pending call would hold back every later command of the test.
 */
export async function startCall(
  browser: Browser,
  key: string,
  cmd: string,
  args: Record<string, unknown>,
): Promise<void> {
  await browser.execute(
    (k: string, c: string, a: Record<string, unknown>) => {
      const w = window as unknown as {
        webkit: {
          messageHandlers: {
            ipc: { postMessage(m: unknown): Promise<unknown> };
          };
        };
        __TOLMAR_BRIDGE_TOKEN__: string;
        __e2eCalls?: Record<string, { value?: unknown; failure?: string }>;
      };
      const calls = (w.__e2eCalls ??= {});
      w.webkit.messageHandlers.ipc
        .postMessage({ cmd: c, args: a, token: w.__TOLMAR_BRIDGE_TOKEN__ })
        .then(
          (value) => (calls[k] = { value }),
          (error: Error) =>
            (calls[k] = { failure: String(error?.message ?? error) }),
        );
    },
    key,
    cmd,
    args,
  );
}

/**
 * The outcome of a call started with startCall, or undefined while it runs. (An answer with an
 * "error" key would be taken for a WebDriver error, hence "failure".)
 */
export async function callOutcome(
  browser: Browser,
  key: string,
): Promise<{ value?: unknown; failure?: string } | undefined> {
  return (
    ((await browser.execute(
      (k: string) =>
        (window as unknown as { __e2eCalls?: Record<string, unknown> })
          .__e2eCalls?.[k] ?? null,
      key,
    )) as { value?: unknown; failure?: string } | undefined) ?? undefined
  );
}

/** The host still answers a call from the page: the process lived through what came before. */
export async function hostAnswers(app: RunningApp, why: string): Promise<void> {
  const record = await app.invoke<{ dbpath: string }>("resolve_db_info", {
    initial: "fr-fr",
    isCommon: false,
    appDbName: "vigil9q4x",
    commonDbName: "common",
  });
  assert.equal(record.dbpath, "fr/vigil9q4x_fr.db", why);
}
