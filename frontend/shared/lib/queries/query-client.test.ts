import { onlineManager, QueryObserver } from "@tanstack/react-query";
import { afterEach, describe, expect, it, vi } from "vitest";
import { languageDatabase } from "../bridge/testing/fixture-databases";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import { loadModel } from "../data/load-model";
import { announceDatabaseReplaced } from "../data/database-replaced";
import { appQueryClient, createQueryClient, retryDelay } from "./query-client";

const transport = installNodeTransport();

afterEach(() => {
  vi.useRealTimers();
  onlineManager.setOnline(true);
});

describe("query client", () => {
  it.each([
    [0, 1000],
    [1, 2000],
    [2, 4000],
    [4, 16000],
    [5, 30000],
    [10, 30000],
  ])("waits before retry %i for %i ms", (retry, delay) => {
    expect(retryDelay(retry)).toBe(delay);
  });

  it("tries a failing query four times, 1 s, 2 s and 4 s apart, and fails only after the last", async () => {
    vi.useFakeTimers();
    const client = createQueryClient();
    const attempts: number[] = [];
    const start = Date.now();
    const result = client
      .fetchQuery({
        queryKey: ["failing"],
        queryFn: () => {
          attempts.push(Date.now() - start);
          throw new Error("database locked");
        },
        // fetchQuery does not retry unless told; screen queries take the client's defaults.
        retry: client.getDefaultOptions().queries?.retry,
      })
      .then(
        () => "resolved",
        (error: Error) => error.message,
      );

    await vi.advanceTimersByTimeAsync(6999);
    expect(attempts).toEqual([0, 1000, 3000]);
    await vi.advanceTimersByTimeAsync(1);
    expect(await result).toBe("database locked");
    expect(attempts).toEqual([0, 1000, 3000, 7000]);
    client.clear();
  });

  it.each([
    ["abc", "letters typed as a sermon number"],
    ["400", "a number no sermon has"],
  ])("answers a query for sermon %s (%s) at once, without retries", async (typed) => {
    languageDatabase(transport(), "fr", "INSERT INTO sermons (id, number) VALUES (1, 1);");
    const client = createQueryClient();
    let attempts = 0;
    const start = Date.now();
    const failure = await client
      .fetchQuery({
        queryKey: ["sermon", typed],
        queryFn: () => {
          attempts += 1;
          return loadModel("sermons", "fr-fr", false, { column: "number", value: typed });
        },
        retry: client.getDefaultOptions().queries?.retry,
      })
      .catch((error: Error) => error.message);
    expect(failure).toMatch(/^Model not found/);
    expect(attempts).toBe(1);
    // The first retry would wait 1 s.
    expect(Date.now() - start).toBeLessThan(1000);
    client.clear();
  });

  it("runs queries while the web view believes it is offline: they read local databases", async () => {
    onlineManager.setOnline(false);
    const client = createQueryClient();
    await expect(
      client.fetchQuery({ queryKey: ["local"], queryFn: async () => "rows" }),
    ).resolves.toBe("rows");
    client.clear();
  });
});

describe("the application's cache", () => {
  it("reads the screens on view again once a content database was replaced", async () => {
    const client = appQueryClient();
    let reads = 0;
    const observer = new QueryObserver(client, {
      queryKey: ["sermon", "fr-fr", 1],
      queryFn: () => ++reads,
    });
    const stop = observer.subscribe(() => {});
    await vi.waitFor(() => expect(observer.getCurrentResult().data).toBe(1));
    announceDatabaseReplaced("fr-fr", false);
    await vi.waitFor(() => expect(observer.getCurrentResult().data).toBe(2));
    stop();
  });
});
