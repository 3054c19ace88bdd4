// The suite's end finds what a test left running: a marked process that escaped the runner's tree.
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { test } from "node:test";

import { leftoverProcesses } from "./leftover-processes";
import { marked, runId } from "./run-marker";
import { eventually } from "./scenario";

test("a marked process outside the runner's tree is a leftover; one inside it is not", async () => {
  const env = marked(process.env);
  // Started by a shell that ends at once: the sleep is reparented, as a display whose test file
  // ended without stopping it is.
  const pid = Number(
    execFileSync("sh", ["-c", "sleep 30 >/dev/null 2>&1 & echo $!"], { env })
      .toString()
      .trim(),
  );
  const inside = spawn("sleep", ["30"], { env, stdio: "ignore" });
  try {
    const found = await eventually(
      async () => leftoverProcesses(runId, process.pid),
      (left) => left.some((l) => l.pid === pid),
      "the escaped sleep among the leftovers",
    );
    assert.ok(
      !found.some((l) => l.pid === inside.pid),
      "the child still under the runner",
    );
    assert.match(found.find((l) => l.pid === pid)!.command, /^sleep 30$/);
    // Another run's mark is not this run's.
    assert.deepEqual(
      leftoverProcesses(`${runId}-other`, process.pid).filter(
        (l) => l.pid === pid,
      ),
      [],
    );
  } finally {
    process.kill(pid, "SIGKILL");
    inside.kill("SIGKILL");
  }
});
