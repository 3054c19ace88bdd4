// Memory of a process and everything it started, read from /proc: the proportional set size
// (each shared page counted once, split among the processes that map it) and the resident size,
// summed over the tree, with each process's share. Linux only.
import { readFileSync, readdirSync } from "node:fs";

function statOf(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
  const comm = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
  const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
  return { comm, ppid };
}

/** Every process below `pid` (not `pid` itself), as {pid, comm}. */
export function descendants(pid) {
  const children = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const { comm, ppid } = statOf(entry);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push({ pid: Number(entry), comm });
    } catch {
      /* gone */
    }
  }
  const out = [];
  const walk = (p) =>
    (children.get(p) ?? []).forEach((c) => (out.push(c), walk(c.pid)));
  walk(pid);
  return out;
}

/** The first process named `comm` below `pid` (a process name is at most 15 characters). */
export function findDescendant(pid, comm) {
  return descendants(pid).find((p) => p.comm === comm.slice(0, 15));
}

/**
 * {pss, rss, uss, anon} of one process in KiB from smaps_rollup; zeros when it is gone. PSS and
 * USS both move when other programs on the machine map or drop the same libraries (a library page
 * mapped by this process alone is private; once another maps it, it is shared). `anon`, the
 * process's share of the memory it wrote itself (heap, JavaScript heap, shared buffers, swapped
 * out pages), moves only with what the process does.
 */
export function processMemoryKiB(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
    const field = (name) =>
      Number(text.match(new RegExp(`^${name}:\\s+(\\d+) kB`, "m"))?.[1] ?? 0);
    return {
      pss: field("Pss"),
      rss: field("Rss"),
      uss: field("Private_Clean") + field("Private_Dirty"),
      anon: field("Pss_Anon") + field("Pss_Shmem") + field("SwapPss"),
    };
  } catch {
    return { pss: 0, rss: 0, uss: 0, anon: 0 };
  }
}

/**
 * The tree rooted at `pid` (the root included): its PSS and RSS summed in MiB, and each process's
 * own figures, so a report can say where the memory is.
 */
export function treeMemory(pid) {
  let comm = "?";
  try {
    comm = statOf(pid).comm;
  } catch {
    /* gone */
  }
  const processes = [{ pid, comm }, ...descendants(pid)].map((p) => {
    const m = processMemoryKiB(p.pid);
    return { ...p, pssMiB: m.pss / 1024, rssMiB: m.rss / 1024, ussMiB: m.uss / 1024, anonMiB: m.anon / 1024 };
  });
  return {
    pssMiB: processes.reduce((s, p) => s + p.pssMiB, 0),
    rssMiB: processes.reduce((s, p) => s + p.rssMiB, 0),
    ussMiB: processes.reduce((s, p) => s + p.ussMiB, 0),
    anonMiB: processes.reduce((s, p) => s + p.anonMiB, 0),
    processes,
  };
}

/** One line per process: "comm pss/rss/uss/anon", largest first. */
export function describeTree(tree) {
  return [...tree.processes]
    .sort((a, b) => b.pssMiB - a.pssMiB)
    .map(
      (p) =>
        `${p.comm} ${p.pssMiB.toFixed(1)}/${p.rssMiB.toFixed(1)}/${p.ussMiB.toFixed(1)}/${p.anonMiB.toFixed(1)} MiB`,
    )
    .join(", ");
}
