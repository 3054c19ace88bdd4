// The refresh against a real HTTP server on 127.0.0.1, with the web view's local storage.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { startLocalServer, type LocalServer } from "../bridge/testing/local-http-server";
import { clearContentApiBase, setContentApiBase } from "../bridge/testing/test-bridge";
import {
  NOTIFICATIONS_KEY,
  markAllDeleted,
  markAllRead,
  markRead,
  readNotifications,
  type StoredNotification,
} from "./notification-store";
import { mergeNotifications, REFRESH_FAILURE, refreshNotifications } from "./refresh-notifications";

let server: LocalServer;
let answer: { status: number; body: string };

const record = (id: number | string, fields: Partial<StoredNotification> = {}) =>
  ({
    id,
    content: `<p>n${id}</p>`,
    url: null,
    web_translation: "fr",
    updated_at: "2026-05-01T10:00:00.000Z",
    ...fields,
  }) as StoredNotification;

const store = (records: unknown) =>
  localStorage.setItem(NOTIFICATIONS_KEY, JSON.stringify(records));
const storedText = () => localStorage.getItem(NOTIFICATIONS_KEY);

beforeEach(async () => {
  answer = { status: 200, body: JSON.stringify({ data: [] }) };
  server = await startLocalServer((_req, res) => {
    res.statusCode = answer.status;
    res.setHeader("Content-Type", "application/json");
    res.end(answer.body);
  });
  setContentApiBase(server.url);
});

afterEach(async () => {
  clearContentApiBase();
  await server.close();
  localStorage.clear();
  vi.restoreAllMocks();
});

describe("refreshNotifications", () => {
  it("asks for the installed languages, leaving out what was read or deleted here", async () => {
    store([
      record(1, { read_at: "2026-05-02T00:00:00Z" }),
      record(2, { deleted_at: "2026-05-03T00:00:00Z" }),
      record("7"),
      // A mark that is not a date does not count.
      record(3, { read_at: "soon" }),
    ]);
    await refreshNotifications(["fr-fr", "en-en"]);
    expect(server.requests).toEqual([
      "/api/auth/messages?langs%5B%5D=fr-fr&langs%5B%5D=en-en&langs%5B%5D=common" +
        "&ids_not_in%5B%5D=1&ids_not_in%5B%5D=2&type=server&is_active=true&per_page=1000",
    ]);
  });

  it("merges by the text of id, keeps what the server no longer sends, newest activity first", async () => {
    store([
      record(1, { content: "old", updated_at: "2026-01-01T00:00:00Z" }),
      record(2, { read_at: "2026-06-01T00:00:00Z", updated_at: "2026-01-01T00:00:00Z" }),
      record(3, { updated_at: "2026-02-01T00:00:00Z" }),
    ]);
    answer.body = JSON.stringify({
      data: [
        record("1", { content: "new", updated_at: "2026-03-01T00:00:00Z", extra: 5 }),
        record(4, { updated_at: "2026-07-01T00:00:00Z" }),
      ],
    });
    await refreshNotifications(["fr-fr"]);
    const stored = readNotifications();
    expect(stored.map((r) => [r.id, r.content])).toEqual([
      [4, "<p>n4</p>"],
      [2, "<p>n2</p>"],
      ["1", "new"],
      [3, "<p>n3</p>"],
    ]);
    expect(stored[2]).toMatchObject({ extra: 5 });
  });

  it("skips fetched entries of the wrong shape: none is stored", async () => {
    answer.body = JSON.stringify({
      data: [
        null,
        5,
        "x",
        [1],
        { ...record(1), id: undefined },
        record(null as unknown as number),
        record(""),
        record(2, { content: { html: "<p>x</p>" } as unknown as string }),
        record(3, { content: 7 as unknown as string }),
        record(4, { url: ["https://x"] as unknown as string }),
        record(5, { web_translation: undefined as unknown as string }),
        record(6, { web_translation: 12 as unknown as string }),
        record(7, { updated_at: "soon" }),
        record(8, { updated_at: 1748772000000 as unknown as string }),
        record(9),
        record(10, { content: null, url: "https://example.org" }),
      ],
    });
    await refreshNotifications(["fr-fr"]);
    expect(readNotifications().map((r) => r.id)).toEqual([9, 10]);
    expect(JSON.parse(storedText() ?? "[]")).toHaveLength(2);
  });

  it.each([
    { name: "an HTTP error", status: 500, body: "{}", message: "HTTP error 500" },
    { name: "a body that is not JSON", status: 200, body: "<html>", message: "JSON" },
    { name: "an answer without a data list", status: 200, body: "{}", message: "data list" },
  ])("leaves the store as it was after $name and logs it", async ({ status, body, message }) => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    store([record(1)]);
    const before = storedText();
    answer = { status, body };
    await refreshNotifications(["fr-fr"]);
    expect(storedText()).toBe(before);
    expect(error).toHaveBeenCalledWith(
      REFRESH_FAILURE,
      expect.objectContaining({ message: expect.stringContaining(message) }),
    );
  });

  it("without the network logs and leaves an absent store absent", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const address = server.url;
    await server.close();
    setContentApiBase(address);
    await refreshNotifications(["fr-fr"]);
    expect(storedText()).toBeNull();
    expect(error).toHaveBeenCalledWith(REFRESH_FAILURE, expect.anything());
    // Let afterEach close it again harmlessly.
    server = await startLocalServer((_req, res) => res.end());
  });

  it("keeps a mark made while the request was out", async () => {
    store([record(1)]);
    let release: () => void = () => {};
    const held = new Promise<void>((resolve) => (release = resolve));
    await server.close();
    server = await startLocalServer((_req, res) => {
      void held.then(() => res.end(JSON.stringify({ data: [record(1, { content: "new" })] })));
    });
    setContentApiBase(server.url);
    const refresh = refreshNotifications(["fr-fr"]);
    await vi.waitFor(() => expect(server.requests).toHaveLength(1));
    markRead(1);
    release();
    await refresh;
    expect(readNotifications()).toEqual([
      expect.objectContaining({ id: 1, content: "new", read_at: expect.any(String) }),
    ]);
  });
});

describe("mergeNotifications", () => {
  it("never lets a fetched copy take a local mark away", () => {
    const merged = mergeNotifications(
      [record(1, { read_at: "2026-05-02T00:00:00Z", deleted_at: "2026-05-03T00:00:00Z" })],
      [record(1, { content: "again", read_at: null })],
    );
    expect(merged).toEqual([
      record(1, {
        content: "again",
        read_at: "2026-05-02T00:00:00Z",
        deleted_at: "2026-05-03T00:00:00Z",
      }),
    ]);
  });

  it("orders by read time, else deleted time, else updated time; undated records last", () => {
    const merged = mergeNotifications(
      [
        record("undated", { updated_at: "never" }),
        record("updated", { updated_at: "2026-03-01T00:00:00Z" }),
        record("deleted", {
          deleted_at: "2026-04-01T00:00:00Z",
          updated_at: "2026-01-01T00:00:00Z",
        }),
        record("read", {
          read_at: "2026-02-01T00:00:00Z",
          deleted_at: "2026-09-01T00:00:00Z",
          updated_at: "2026-12-01T00:00:00Z",
        }),
      ],
      [],
    );
    expect(merged.map((r) => r.id)).toEqual(["deleted", "updated", "read", "undated"]);
  });
});

describe("marks", () => {
  it("set the current time once, never overwrite, and reach every language", () => {
    vi.useFakeTimers({ now: new Date("2026-08-01T12:00:00Z"), toFake: ["Date"] });
    try {
      store([
        record(1, { web_translation: "en" }),
        record(2, { read_at: "2026-05-02T00:00:00.000Z" }),
        record(3, { deleted_at: "2026-05-03T00:00:00.000Z", web_translation: "es" }),
      ]);
      expect(markAllRead()).toBe(1);
      expect(markAllDeleted()).toBe(2);
      expect(markRead(3)).toBe(1);
      expect(readNotifications()).toEqual([
        record(1, {
          web_translation: "en",
          read_at: "2026-08-01T12:00:00.000Z",
          deleted_at: "2026-08-01T12:00:00.000Z",
        }),
        record(2, { read_at: "2026-05-02T00:00:00.000Z", deleted_at: "2026-08-01T12:00:00.000Z" }),
        record(3, {
          deleted_at: "2026-05-03T00:00:00.000Z",
          web_translation: "es",
          read_at: "2026-08-01T12:00:00.000Z",
        }),
      ]);
    } finally {
      vi.useRealTimers();
    }
  });
});
