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

export async function eventually<T>(
  probe: () => Promise<T>,
  accept: (value: T) => boolean,
  what: string,
  ms = 10000,
): Promise<T> {
  const deadline = Date.now() + ms;
  let last: T | undefined;
  while (Date.now() < deadline) {
    last = await probe();
    if (accept(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${what}: still ${JSON.stringify(last)} after ${ms} ms`);
}
