import { onlineManager } from "@tanstack/react-query";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createQueryClient, retryDelay } from "./query-client";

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

  it("runs queries while the web view believes it is offline: they read local databases", async () => {
    onlineManager.setOnline(false);
    const client = createQueryClient();
    await expect(
      client.fetchQuery({ queryKey: ["local"], queryFn: async () => "rows" }),
    ).resolves.toBe("rows");
    client.clear();
  });
});
