// A private D-Bus session with the accessibility bus behind it, and the accessible tree of the
// application read from it the way a screen reader reads it (tests/a11y/walk.py, AT-SPI).
import { execFile } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";

import { repoRoot } from "./paths";
import { start, waitForLine } from "./processes";

const run = promisify(execFile);

export interface SessionBus {
  address: string;
  stop(): Promise<void>;
}

/**
 * A session bus of our own: the accessibility bus launcher and registry start on it when the
 * application first asks for them, and end with it. They take the bus's environment: the display
 * names the accessibility bus, and a runtime folder of its own keeps its socket apart from any
 * other run's (by default it is named after the display alone).
 */
export async function startSessionBus(display: string): Promise<SessionBus> {
  const runtime = mkdtempSync(path.join(os.tmpdir(), "tolmar-a11y-run-"));
  const daemon = start(
    "dbus-daemon",
    ["--session", "--nofork", "--print-address=1"],
    {
      env: {
        PATH: process.env.PATH ?? "/usr/bin:/bin",
        DISPLAY: display,
        XDG_RUNTIME_DIR: runtime,
      },
    },
  );
  const [address] = await waitForLine(daemon, /^unix:\S+/m);
  return {
    address,
    async stop() {
      await daemon.stop();
      rmSync(runtime, { recursive: true, force: true });
    },
  };
}

export interface CacheRequests {
  /** The whole-cache requests seen on the accessibility bus so far, one line each. */
  seen(): string[];
  stop(): Promise<void>;
}

/**
 * Watches the accessibility bus behind `busAddress` for requests of an application's whole cache
 * (`org.a11y.atspi.Cache.GetItems`): WebKitGTK's page process can crash answering one right after
 * the page rebuilt itself, so nothing in a run may send it.
 */
export async function watchCacheRequests(
  busAddress: string,
): Promise<CacheRequests> {
  const env = { DBUS_SESSION_BUS_ADDRESS: busAddress, PATH: "/usr/bin:/bin" };
  const { stdout } = await run(
    "dbus-send",
    [
      "--session",
      "--print-reply=literal",
      "--dest=org.a11y.Bus",
      "/org/a11y/bus",
      "org.a11y.Bus.GetAddress",
    ],
    { env, timeout: 15000 },
  );
  const monitor = start(
    "dbus-monitor",
    [
      "--address",
      stdout.trim(),
      "type='method_call',interface='org.a11y.atspi.Cache',member='GetItems'",
    ],
    { env },
  );
  // The monitor has taken its place once the bus took its name back.
  await waitForLine(monitor, /member=NameLost/);
  return {
    seen: () =>
      monitor
        .output()
        .split("\n")
        .filter((line) => line.includes("member=GetItems")),
    stop: () => monitor.stop(),
  };
}

export interface AccessibleValue {
  current: number;
  min: number;
  max: number;
  text: string | null;
}

export interface AccessibleNode {
  depth: number;
  role: string;
  name: string;
  focused: boolean;
  value?: AccessibleValue;
  /** The node's text with its children's text in their places, cut at 400 characters. */
  text: string;
}

export interface AccessibleTree {
  nodes: AccessibleNode[];
  /** What a screen reader reads through the whole window, in order. */
  reading: string;
}

/** What the accessibility bus calls the application, which a screen reader announces. */
export const APPLICATION_NAME = "Zevozad Tolmar";

/** The application's accessible tree as it stands now, found on the bus by its name. */
export async function readAccessibleTree(
  busAddress: string,
  display: string,
): Promise<AccessibleTree> {
  const { stdout } = await run(
    // The system's Python: the AT-SPI bindings are Debian packages.
    "/usr/bin/python3",
    [path.join(repoRoot, "tests/a11y/walk.py"), APPLICATION_NAME],
    {
      env: {
        DBUS_SESSION_BUS_ADDRESS: busAddress,
        DISPLAY: display,
        PATH: "/usr/bin:/bin",
      },
      maxBuffer: 64 * 1024 * 1024,
      timeout: 60000,
    },
  );
  const answer = JSON.parse(stdout) as AccessibleTree & { error?: string };
  if (answer.error) throw new Error(answer.error);
  return answer;
}

/** The nodes of the subtree under `root` (index into `nodes`), the root included. */
export function subtree(
  nodes: AccessibleNode[],
  root: number,
): AccessibleNode[] {
  const depth = nodes[root]!.depth;
  const end = nodes.findIndex((n, i) => i > root && n.depth <= depth);
  return nodes.slice(root, end < 0 ? undefined : end);
}

/** Roles a user operates: each must carry a name a screen reader can say. */
export const CONTROL_ROLES = new Set([
  "push button",
  "toggle button",
  "link",
  "check box",
  "radio button",
  "combo box",
  "entry",
  "password text",
  "spin button",
  "slider",
  "menu item",
  "check menu item",
  "radio menu item",
  "page tab",
  "list box",
  "tree",
]);

export function controlsOf(nodes: AccessibleNode[]): AccessibleNode[] {
  return nodes.filter((n) => CONTROL_ROLES.has(n.role));
}
