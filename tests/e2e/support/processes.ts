// Child processes of a test: started with their output kept, stopped for sure at the end.
import {
  type ChildProcess,
  spawn,
  type SpawnOptions,
} from "node:child_process";
import { once } from "node:events";
import { readdirSync, readFileSync, readlinkSync } from "node:fs";
import net from "node:net";

import { marked } from "./run-marker";

export interface Started {
  child: ChildProcess;
  output(): string;
  stop(): Promise<void>;
}

// What this test process started and has not seen end: ended with it, however it ends (a file
// that throws past its `after` hooks included), so nothing outlives the file.
const running = new Set<ChildProcess>();
process.on("exit", () => {
  for (const child of running) child.kill("SIGKILL");
});

/** Ends `child` with this test process if it has not ended by then. */
export function endWithTest(child: ChildProcess): void {
  running.add(child);
  child.once("exit", () => running.delete(child));
}

export function start(
  command: string,
  args: string[],
  options: SpawnOptions = {},
): Started {
  const child = spawn(command, args, {
    stdio: ["pipe", "pipe", "pipe"],
    ...options,
    env: marked(options.env),
  });
  endWithTest(child);
  let output = "";
  child.stdout?.on("data", (d: Buffer) => (output += d.toString()));
  child.stderr?.on("data", (d: Buffer) => (output += d.toString()));
  return {
    child,
    output: () => output,
    async stop() {
      if (child.exitCode !== null || child.signalCode !== null) return;
      child.kill("SIGTERM");
      const timer = setTimeout(() => child.kill("SIGKILL"), 5000);
      await once(child, "exit").catch(() => undefined);
      clearTimeout(timer);
    },
  };
}

/** Resolves with the first line of output that matches, or rejects after `ms`. */
export function waitForLine(
  started: Started,
  pattern: RegExp,
  ms = 15000,
): Promise<RegExpMatchArray> {
  return new Promise((resolve, reject) => {
    const check = () => {
      const match = started.output().match(pattern);
      if (match) {
        cleanup();
        resolve(match);
      }
    };
    const timer = setTimeout(() => {
      cleanup();
      reject(
        new Error(
          `timed out waiting for ${pattern}; output so far:\n${started.output()}`,
        ),
      );
    }, ms);
    const onExit = () => {
      cleanup();
      reject(
        new Error(
          `process ended before ${pattern}; output:\n${started.output()}`,
        ),
      );
    };
    const cleanup = () => {
      clearTimeout(timer);
      started.child.stdout?.off("data", check);
      started.child.stderr?.off("data", check);
      started.child.off("exit", onExit);
    };
    started.child.stdout?.on("data", check);
    started.child.stderr?.on("data", check);
    started.child.on("exit", onExit);
    check();
  });
}

export async function freePort(): Promise<number> {
  const server = net.createServer();
  server.listen(0, "127.0.0.1");
  await once(server, "listening");
  const { port } = server.address() as net.AddressInfo;
  server.close();
  return port;
}

export async function waitForPort(port: number, ms = 15000): Promise<void> {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    const ok = await new Promise<boolean>((resolve) => {
      const socket = net.connect(port, "127.0.0.1");
      socket.once("connect", () => (socket.destroy(), resolve(true)));
      socket.once("error", () => resolve(false));
    });
    if (ok) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`nothing listens on 127.0.0.1:${port}`);
}

/** The processes under `pid` (its children, theirs, and so on) whose command name is `name`. */
export function descendantsNamed(pid: number, name: string): number[] {
  const children = new Map<number, { comm: string; pid: number }[]>();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let stat: string;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, "utf8");
    } catch {
      continue; // ended meanwhile
    }
    // "pid (comm) state ppid ...": the name may itself hold spaces and parentheses.
    const close = stat.lastIndexOf(")");
    const comm = stat.slice(stat.indexOf("(") + 1, close);
    const ppid = Number(stat.slice(close + 2).split(" ")[1]);
    const list = children.get(ppid) ?? [];
    list.push({ comm, pid: Number(entry) });
    children.set(ppid, list);
  }
  const found: number[] = [];
  const queue = [pid];
  while (queue.length > 0) {
    for (const child of children.get(queue.shift()!) ?? []) {
      // The kernel keeps the first 15 bytes of a command's name.
      if (child.comm === name.slice(0, 15)) found.push(child.pid);
      queue.push(child.pid);
    }
  }
  return found;
}

/** The application's processes running on `home` (the driver's child, found by its HOME). */
export function programsOf(home: string): number[] {
  const found: number[] = [];
  for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const exe = readlinkSync(`/proc/${pid}/exe`);
      if (!exe.endsWith("zevozad-tolmar")) continue;
      const environ = readFileSync(`/proc/${pid}/environ`)
        .toString()
        .split("\0");
      if (environ.includes(`HOME=${home}`)) found.push(Number(pid));
    } catch {
      // a process that ended meanwhile, or not ours to read
    }
  }
  return found;
}

/** SIGKILL to the application running on `home`. */
export function killProgramOf(home: string): void {
  for (const pid of programsOf(home)) {
    try {
      process.kill(pid, "SIGKILL");
    } catch {
      // ended meanwhile
    }
  }
}
