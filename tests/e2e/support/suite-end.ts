// Run by the runner script once the suite's runner has ended: no process of this run may still be
// running. What is left is named, then ended, so that one careless file costs one failure and not
// a machine full of displays. Exits 1 when something was left.
import { leftoverProcesses } from "./leftover-processes";
import { runId } from "./run-marker";

// The last file's processes may still be going down.
const GRACE_MS = 10000;

const deadline = Date.now() + GRACE_MS;
// This script and its ancestors (the runner script) carry the mark too; nothing runs under it.
let left = leftoverProcesses(runId, process.pid);
while (left.length > 0 && Date.now() < deadline) {
  await new Promise((r) => setTimeout(r, 250));
  left = leftoverProcesses(runId, process.pid);
}
for (const { pid } of left) {
  try {
    process.kill(pid, "SIGKILL");
  } catch {
    // ended on its own meanwhile
  }
}
if (left.length === 0) {
  console.log("# suite end: no process of this run left running");
} else {
  console.log(
    `# suite end: processes left running: ${left.length} (now ended)`,
  );
  for (const { pid, command } of left) console.log(`#   ${pid} ${command}`);
  process.exitCode = 1;
}
