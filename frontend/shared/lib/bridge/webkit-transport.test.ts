import { describe, expect, it, vi } from "vitest";

import { encodeArgsHeader, WebKitTransport } from "./webkit-transport";

function fakeWindow(reply: (m: unknown) => Promise<unknown>) {
  const posted: unknown[] = [];
  const win = {
    __TOLMAR_BRIDGE_TOKEN__: "tok",
    webkit: {
      messageHandlers: {
        ipc: {
          postMessage: (m: unknown) => {
            posted.push(m);
            return reply(m);
          },
        },
      },
    },
  } as unknown as Window;
  return { win, posted };
}

describe("WebKitTransport", () => {
  it("sends JSON calls with the page's token and passes the host's error text on", async () => {
    const { win, posted } = fakeWindow(async (m) => {
      const { cmd } = m as { cmd: string };
      if (cmd === "bad") throw new Error("Invalid format: fr must be in the format 'AA-AA{BC}'");
      return JSON.stringify({ ok: true, second: 2 });
    });
    const t = new WebKitTransport(win, vi.fn());
    const answer = await t.call("resolve_db_info", { initial: "fr-fr" });
    expect(answer).toEqual({ ok: true, second: 2 });
    expect(Object.keys(answer as object)).toEqual(["ok", "second"]);
    expect(posted[0]).toEqual({ cmd: "resolve_db_info", args: { initial: "fr-fr" }, token: "tok" });
    await expect(t.call("bad", {})).rejects.toThrow("Invalid format: fr must be in the format");
  });

  it("sends bytes up to the upload address, any body kind, and fetches bytes from ipc://", async () => {
    const { win } = fakeWindow(async () => null);
    win.__TOLMAR_SETTINGS__ = { uploadBase: "http://127.0.0.1:4321/upload/" };
    const sent: { url: string; init: RequestInit }[] = [];
    const fetchFn = vi.fn(async (url: RequestInfo | URL, init?: RequestInit) => {
      sent.push({ url: String(url), init: init! });
      return new Response(new Uint8Array([7, 8]));
    });
    const t = new WebKitTransport(win, fetchFn as unknown as typeof fetch);
    const bytes = new Uint8Array([1, 2, 3]);
    const bodies = [bytes, bytes.buffer, new Blob([bytes]), new File([bytes], "x.db")];
    for (const body of bodies)
      await expect(
        t.callBytes("plugin:fs|write_file", { path: "x" }, body as Uint8Array),
      ).resolves.toEqual(new Uint8Array([7, 8]));
    await t.callBytes("fetch_blob", { dbPath: "/d.db", name: "p" });
    expect(sent.map((s) => s.url)).toEqual([
      ...bodies.map(() => "http://127.0.0.1:4321/upload/plugin%3Afs%7Cwrite_file"),
      "ipc://localhost/fetch_blob",
    ]);
    expect(sent.map((s) => s.init.body)).toEqual([...bodies, undefined]);
    const headers = sent[0]!.init.headers as Record<string, string>;
    expect(headers["X-Ipc-Token"]).toBe("tok");
    expect(decodeURIComponent(headers["X-Ipc-Args"]!)).toBe('{"path":"x"}');
  });

  it("carries arguments in any script in a header that fetch accepts", async () => {
    const paths = [
      "Загрузки/файл.db",
      "下载/文件.db",
      "Λήψεις/αρχείο 50% + 1.db",
      'e\u0301 "q" ;,',
    ];
    for (const path of paths) {
      const header = encodeArgsHeader({ path, options: { baseDir: "Download" } });
      // What fetch demands of a header value: bytes, no line breaks.
      expect(() => new Headers({ "X-Ipc-Args": header })).not.toThrow();
      expect(/^[\x20-\x7e]*$/.test(header)).toBe(true);
      expect(JSON.parse(decodeURIComponent(header))).toEqual({
        path,
        options: { baseDir: "Download" },
      });
    }
  });

  it("refuses to send bytes when the host has no upload address", async () => {
    const { win } = fakeWindow(async () => null);
    const fetchFn = vi.fn();
    const t = new WebKitTransport(win, fetchFn as unknown as typeof fetch);
    await expect(t.callBytes("plugin:fs|write_file", {}, new Uint8Array(1))).rejects.toThrow(
      "upload address",
    );
    expect(fetchFn).not.toHaveBeenCalled();
  });

  it("rejects a byte call with the host's text", async () => {
    const { win } = fakeWindow(async () => null);
    const fetchFn = async () => new Response("no such table: image_sermons", { status: 400 });
    const t = new WebKitTransport(win, fetchFn as unknown as typeof fetch);
    await expect(t.callBytes("fetch_blob", {})).rejects.toThrow("no such table: image_sermons");
  });

  it("delivers batched host events to listeners until they stop, and tells the host", async () => {
    const { win, posted } = fakeWindow(async () => null);
    const t = new WebKitTransport(win, vi.fn());
    const seen: unknown[] = [];
    const stop = await t.listen("download_progress", (e) => seen.push(e.payload));
    win.__TOLMAR_EVENTS__!.dispatch([
      { event: "download_progress", payload: { id: "1" } },
      { event: "other", payload: 0 },
      { event: "download_progress", payload: { id: "2" } },
    ]);
    expect(seen).toEqual([{ id: "1" }, { id: "2" }]);
    stop();
    win.__TOLMAR_EVENTS__!.dispatch([{ event: "download_progress", payload: { id: "3" } }]);
    expect(seen).toHaveLength(2);
    // The form the host takes: the event's name alone.
    expect(posted).toEqual([
      { cmd: "plugin:event|listen", args: { event: "download_progress" }, token: "tok" },
      { cmd: "plugin:event|unlisten", args: { event: "download_progress" }, token: "tok" },
    ]);
  });

  it("keeps several listeners of one event apart; the host hears unlisten after the last", async () => {
    const { win, posted } = fakeWindow(async () => null);
    const t = new WebKitTransport(win, vi.fn());
    const seen: string[] = [];
    const shared = (e: { payload: unknown }) => seen.push(`shared ${String(e.payload)}`);
    const stopA = await t.listen("e", shared);
    const stopB = await t.listen("e", shared); // the same function twice: two registrations
    const stopC = await t.listen("e", (e) => seen.push(`own ${String(e.payload)}`));
    const send = (payload: number) => win.__TOLMAR_EVENTS__!.dispatch([{ event: "e", payload }]);
    const unlistens = () =>
      posted.filter((m) => (m as { cmd: string }).cmd === "plugin:event|unlisten").length;

    send(1);
    expect(seen.splice(0)).toEqual(["shared 1", "shared 1", "own 1"]);
    stopA();
    stopA(); // a second call changes nothing
    send(2);
    expect(seen.splice(0)).toEqual(["shared 2", "own 2"]);
    stopC();
    expect(unlistens()).toBe(0);
    stopB();
    expect(unlistens()).toBe(1);
    send(3);
    expect(seen).toEqual([]);

    // A stop function kept from before cannot silence listeners added since.
    const stopD = await t.listen("e", (e) => seen.push(`new ${String(e.payload)}`));
    stopB();
    send(4);
    expect(seen.splice(0)).toEqual(["new 4"]);
    stopD();
    expect(unlistens()).toBe(2);
  });

  it("drops the handler when the host refuses to listen", async () => {
    const { win } = fakeWindow(async (m) => {
      if ((m as { cmd: string }).cmd === "plugin:event|listen") throw new Error("refused");
      return null;
    });
    const t = new WebKitTransport(win, vi.fn());
    const seen: unknown[] = [];
    await expect(t.listen("e", (e) => seen.push(e.payload))).rejects.toThrow("refused");
    win.__TOLMAR_EVENTS__!.dispatch([{ event: "e", payload: 1 }]);
    expect(seen).toEqual([]);
  });
});
