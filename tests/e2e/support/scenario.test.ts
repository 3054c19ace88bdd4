// The waits every end-to-end file relies on.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { eventually } from "./scenario";

describe("eventually", () => {
  it("probes again after a probe throws, until the answer is taken", async () => {
    let calls = 0;
    const answer = await eventually(
      async () => {
        calls += 1;
        if (calls < 3)
          throw new Error("stale element reference: stale element reference");
        return calls;
      },
      (n) => n >= 3,
      "the badge",
      5000,
    );
    assert.equal(answer, 3);
  });

  for (const [name, probe, expected] of [
    [
      "an answer it never takes",
      async () => "0",
      /the badge: still "0" after 300 ms$/,
    ],
    [
      "a probe that always throws",
      async () => {
        throw new Error("stale element reference");
      },
      /the badge: the probe still failed: stale element reference after 300 ms$/,
    ],
  ] as const)
    it(`fails at its deadline on ${name}, saying what it last saw`, async () => {
      const started = Date.now();
      await assert.rejects(
        eventually(
          probe as () => Promise<string>,
          (t) => t === "1",
          "the badge",
          300,
        ),
        expected,
      );
      assert.ok(Date.now() - started >= 300);
    });
});
