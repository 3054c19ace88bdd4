// Starting the program while it runs: the running window comes to the front and no second one
// opens. The instance is that of the session bus: a start on another bus is another instance.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { once } from "node:events";
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";

import { program } from "./support/paths";
import { start, type Started, waitForLine } from "./support/processes";
import { startXvfb } from "./support/xvfb";

const secondStartLine =
  "👋 Zevozad Tolmar is already running: its window is brought to the front";

async function sessionBus(stops: Started[]): Promise<string> {
  const bus = start("dbus-daemon", [
    "--session",
    "--nofork",
    "--print-address",
  ]);
  stops.push(bus);
  const [address] = await waitForLine(bus, /^unix:\S+/m);
  return address;
}

function windowsTitled(display: string, title: string): number {
  const tree = execFileSync("xwininfo", ["-root", "-tree"], {
    env: { ...process.env, DISPLAY: display },
  }).toString();
  return tree.split("\n").filter((l) => l.includes(`"${title}"`)).length;
}

async function waitForWindows(display: string, count: number): Promise<void> {
  const deadline = Date.now() + 30000;
  while (windowsTitled(display, "Zevozad Tolmar") < count) {
    if (Date.now() > deadline)
      throw new Error(`fewer than ${count} windows on ${display}`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

test("a second start brings the running window to the front; another bus is another instance", async (t) => {
  const stops: Started[] = [];
  const folders: string[] = [];
  t.after(async () => {
    for (const s of stops.reverse()) await s.stop();
    for (const f of folders) rmSync(f, { recursive: true, force: true });
  });
  const display = await startXvfb(1024, 700);
  stops.push(display);
  const envFor = (bus: string) => {
    const home = mkdtempSync(path.join(os.tmpdir(), "tolmar-single-home-"));
    const runtime = mkdtempSync(path.join(os.tmpdir(), "tolmar-single-run-"));
    folders.push(home, runtime);
    return {
      PATH: process.env.PATH ?? "/usr/bin:/bin",
      HOME: home,
      DISPLAY: display.name,
      XDG_RUNTIME_DIR: runtime,
      DBUS_SESSION_BUS_ADDRESS: bus,
      GST_PLUGIN_FEATURE_RANK: "fakeaudiosink:MAX",
      NO_AT_BRIDGE: "1",
    };
  };

  const env = envFor(await sessionBus(stops));
  const first = start(program, [], { env });
  stops.push(first);
  await waitForLine(first, /should run migration/, 30000);
  await waitForWindows(display.name, 1);

  const second = start(program, [], { env });
  stops.push(second);
  const [code] = await once(second.child, "exit");
  assert.equal(code, 0, second.output());
  assert.deepEqual(
    second
      .output()
      .split("\n")
      .filter((l) => l.trim() !== ""),
    [secondStartLine],
  );
  await waitForLine(first, /Another start asked for the window/);
  assert.equal(windowsTitled(display.name, "Zevozad Tolmar"), 1);
  assert.equal(first.child.exitCode, null, "the first instance still runs");

  // Its own session bus and home: its own instance and window.
  const other = start(program, [], { env: envFor(await sessionBus(stops)) });
  stops.push(other);
  await waitForLine(other, /App run for the first time/, 30000);
  await waitForWindows(display.name, 2);
  assert.doesNotMatch(other.output(), /already running/);
});
