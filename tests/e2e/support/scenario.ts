// A test step that keeps a screenshot and the application's output when it fails.
import { it } from "node:test";

import type { RunningApp } from "./app";

export function scenario(
  name: string,
  app: () => RunningApp | undefined,
  body: () => Promise<void>,
) {
  it(name, async () => {
    try {
      await body();
    } catch (error) {
      await app()?.saveArtifacts(name);
      throw error;
    }
  });
}

/**
 * Probes until `accept` takes the answer or `ms` have passed. A probe that throws (a stale
 * element, a page between two renders, a driver call that lost the race) is probed again; only
 * the deadline fails the wait, naming the last answer or error.
 */
export async function eventually<T>(
  probe: () => Promise<T>,
  accept: (value: T) => boolean,
  what: string,
  ms = 10000,
): Promise<T> {
  const deadline = Date.now() + ms;
  let last: { value: T } | { error: unknown };
  do {
    try {
      const value = await probe();
      if (accept(value)) return value;
      last = { value };
    } catch (error) {
      last = { error };
    }
    await new Promise((r) => setTimeout(r, 100));
  } while (Date.now() < deadline);
  const seen =
    "error" in last
      ? `the probe still failed: ${String((last.error as Error)?.message ?? last.error)}`
      : `still ${JSON.stringify(last.value)}`;
  throw new Error(`${what}: ${seen} after ${ms} ms`);
}
