// The processes of a run still alive outside the test runner's tree: what a test started and
// did not end.
import { readdirSync, readFileSync } from "node:fs";

import { RUN_MARKER } from "./run-marker";

export interface Leftover {
  pid: number;
  command: string;
}

interface Entry {
  ppid: number;
  state: string;
  command: string;
}

function readEntry(pid: number): Entry | undefined {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    // "pid (comm) state ppid ...": the name may itself hold spaces and parentheses.
    const close = stat.lastIndexOf(")");
    const [state, ppid] = stat.slice(close + 2).split(" ");
    const command = readFileSync(`/proc/${pid}/cmdline`, "utf8")
      .split("\0")
      .join(" ")
      .trim();
    return { ppid: Number(ppid), state: state!, command };
  } catch {
    return undefined; // ended meanwhile, or not ours to read
  }
}

function hasMark(pid: number, mark: string): boolean {
  try {
    return readFileSync(`/proc/${pid}/environ`, "utf8")
      .split("\0")
      .includes(mark);
  } catch {
    return false;
  }
}

/**
 * Marked with `runId`, neither under `runner` (the test runner, alive) nor one of its ancestors,
 * and not a zombie.
 */
export function leftoverProcesses(runId: string, runner: number): Leftover[] {
  const mark = `${RUN_MARKER}=${runId}`;
  const entries = new Map<number, Entry>();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    const entry = readEntry(Number(name));
    if (entry) entries.set(Number(name), entry);
  }
  const underRunner = (pid: number): boolean => {
    for (let at = pid, hops = 0; at > 1 && hops < 64; hops++) {
      if (at === runner) return true;
      const next = entries.get(at)?.ppid;
      if (next === undefined) return false;
      at = next;
    }
    return false;
  };
  // The runner's own ancestors (the runner script, its shell) carry the mark as well.
  const ancestors = new Set<number>();
  for (let at = runner, hops = 0; at > 1 && hops < 64; hops++) {
    ancestors.add(at);
    const next = entries.get(at)?.ppid;
    if (next === undefined) break;
    at = next;
  }
  const found: Leftover[] = [];
  for (const [pid, entry] of entries) {
    if (entry.state === "Z" || ancestors.has(pid) || underRunner(pid)) continue;
    if (hasMark(pid, mark)) found.push({ pid, command: entry.command });
  }
  return found;
}
