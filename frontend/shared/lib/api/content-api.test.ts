// @vitest-environment node
// Addresses and answers of the content service, against a real HTTP server on 127.0.0.1.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { type LocalServer, startLocalServer } from "../bridge/testing/local-http-server";
import { clearContentApiBase, setContentApiBase } from "../bridge/testing/test-bridge";
import {
  apiRoot,
  databaseDownloadAddress,
  fetchNotifications,
  fetchReleases,
  notificationsAddress,
  releasesAddress,
} from "./content-api";

let server: LocalServer;
let answer: { status: number; body: string };

beforeEach(async () => {
  answer = { status: 200, body: "[]" };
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
});

describe("addresses", () => {
  it("puts /api after the configured base", () => {
    setContentApiBase("https://content.example/");
    expect(apiRoot()).toBe("https://content.example/api");
    expect(databaseDownloadAddress("cn-zh", false)).toBe(
      "https://content.example/api/cn-zh/download-url",
    );
    expect(databaseDownloadAddress("cn-zh", true)).toBe(
      "https://content.example/api/common/download-url",
    );
  });

  it("form-encodes the language and id lists in order", () => {
    expect(releasesAddress("fr-fr", ["fr-fr", "en-en"])).toBe(
      `${server.url}/api/fr-fr/langue-releases/all-new-updates?langs%5B%5D=fr-fr&langs%5B%5D=en-en&langs%5B%5D=common`,
    );
    expect(notificationsAddress(["fr-fr"], [3, "9"])).toBe(
      `${server.url}/api/auth/messages?langs%5B%5D=fr-fr&langs%5B%5D=common&ids_not_in%5B%5D=3&ids_not_in%5B%5D=9&type=server&is_active=true&per_page=1000`,
    );
  });
});

describe("answers", () => {
  it("returns release records with their extra fields", async () => {
    const records = [{ langue: "common", updated_at: "2025-01-01T00:00:00Z", size: 3 }];
    answer.body = JSON.stringify(records);
    expect(await fetchReleases("fr-fr", ["fr-fr"])).toEqual(records);
    expect(server.requests).toEqual([
      "/api/fr-fr/langue-releases/all-new-updates?langs%5B%5D=fr-fr&langs%5B%5D=common",
    ]);
  });

  it("leaves out release records of the wrong shape", async () => {
    const good = [
      { langue: "common", updated_at: "2025-01-01T00:00:00Z" },
      { langue: "fr-fr", updated_at: "2025-01-02" },
    ];
    answer.body = JSON.stringify([
      null,
      "fr-fr",
      [good[0]],
      { updated_at: "2025-01-01" },
      { langue: 7, updated_at: "2025-01-01" },
      { langue: "../../x", updated_at: "2025-01-01" },
      { langue: "fr-fr" },
      { langue: "fr-fr", updated_at: "soon" },
      { langue: "fr-fr", updated_at: 1735689600000 },
      ...good,
    ]);
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(await fetchReleases("fr-fr", ["fr-fr"])).toEqual(good);
    expect(warn).toHaveBeenCalledWith("Skipped 9 release record(s) of the wrong shape");
    warn.mockRestore();
  });

  it("returns the notifications' data list", async () => {
    const data = [
      {
        id: 1,
        content: "<p>x</p>",
        url: null,
        web_translation: "fr",
        updated_at: "2026-05-01T10:00:00Z",
      },
    ];
    answer.body = JSON.stringify({ data, meta: {} });
    expect(await fetchNotifications([], [])).toEqual(data);
  });

  it.each([
    ["an error status", 503, "[]", "HTTP error 503"],
    ["an answer that is not JSON", 200, "<html>", /JSON/],
    ["a release answer that is not a list", 200, "{}", /not an array/],
  ])("fails on %s", async (_case, status, body, error) => {
    answer = { status, body };
    await expect(fetchReleases("fr-fr", [])).rejects.toThrow(error);
  });

  it("fails on notifications without a data list", async () => {
    answer.body = JSON.stringify({ items: [] });
    await expect(fetchNotifications(["fr-fr"], [])).rejects.toThrow(/data list/);
  });
});
