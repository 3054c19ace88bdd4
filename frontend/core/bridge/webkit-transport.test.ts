import { describe, expect, it, vi } from "vitest";

import { WebKitTransport } from "./webkit-transport";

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

  it("never sends a Blob body: Blobs and Files become bytes first", async () => {
    const { win } = fakeWindow(async () => null);
    const bodies: unknown[] = [];
    const fetchFn = vi.fn(async (_url: RequestInfo | URL, init?: RequestInit) => {
      bodies.push(init?.body);
      return new Response(new Uint8Array([7, 8]));
    });
    const t = new WebKitTransport(win, fetchFn as unknown as typeof fetch);
    const bytes = new Uint8Array([1, 2, 3]);
    for (const body of [
      bytes,
      bytes.buffer,
      new Blob([bytes]),
      new File([bytes], "x.db"),
    ] as const) {
      await expect(
        t.callBytes("plugin:fs|write_file", { path: "x" }, body as Uint8Array),
      ).resolves.toEqual(new Uint8Array([7, 8]));
    }
    for (const body of bodies) {
      expect(body).toBeInstanceOf(Uint8Array);
      expect(body instanceof Blob).toBe(false);
      expect(Array.from(body as Uint8Array)).toEqual([1, 2, 3]);
    }
    const [url, init] = fetchFn.mock.calls[0]!;
    expect(url).toBe("ipc://localhost/plugin:fs|write_file");
    expect((init!.headers as Record<string, string>)["X-Ipc-Args"]).toBe('{"path":"x"}');
    expect((init!.headers as Record<string, string>)["X-Ipc-Token"]).toBe("tok");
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
