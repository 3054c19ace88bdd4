#!/usr/bin/env node
// Runs WebKitWebDriver, and so the application it starts, in a network namespace of its own that
// has only a loopback interface: the system then reports no network and the web view is offline
// for real. The test still reaches the driver on 127.0.0.1:<port> through a Unix socket, which
// crosses namespaces where TCP cannot.
//   outer: netns-driver.mjs <real WebKitWebDriver> --port=<port> [args]
//   inner: netns-driver.mjs --inner <real WebKitWebDriver> <socket> [args]
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";

const self = new URL(import.meta.url).pathname;

function pipe(a, b) {
  a.pipe(b);
  b.pipe(a);
  a.on("error", () => b.destroy());
  b.on("error", () => a.destroy());
}

function forward(server, connectTo) {
  server.on("connection", (client) => pipe(client, net.connect(connectTo)));
}

async function waitFor(probe, ms = 15000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await probe()) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error("timed out");
}

const portOpen = (port) =>
  new Promise((resolve) => {
    const s = net.connect({ host: "127.0.0.1", port }, () => {
      s.destroy();
      resolve(true);
    });
    s.on("error", () => resolve(false));
  });

function stopWith(child, cleanup = () => {}) {
  process.on("exit", cleanup);
  const stop = () => {
    child.kill("SIGTERM");
    setTimeout(() => process.exit(0), 3000).unref();
    child.on("exit", () => process.exit(0));
  };
  process.on("SIGTERM", stop);
  process.on("SIGINT", stop);
  // The parent going away closes our standard input: stop with it.
  process.stdin.on("end", stop);
  process.stdin.resume();
}

if (process.argv[2] === "--inner") {
  const [, , , driver, socket, ...args] = process.argv;
  execFileSync("ip", ["link", "set", "lo", "up"]);
  const port = 4444;
  const child = spawn(driver, [`--port=${port}`, ...args], {
    stdio: ["pipe", "inherit", "inherit"],
  });
  stopWith(child);
  await waitFor(() => portOpen(port));
  forward(net.createServer().listen(socket), { host: "127.0.0.1", port });
} else {
  const [, , driver, ...rest] = process.argv;
  const portArg = rest.find((a) => a.startsWith("--port="));
  const port = Number(portArg?.slice("--port=".length));
  const args = rest.filter((a) => a !== portArg);
  const folder = mkdtempSync(path.join(os.tmpdir(), "tolmar-netns-"));
  const socket = path.join(folder, "driver.sock");
  const child = spawn(
    "unshare",
    ["-rn", process.execPath, self, "--inner", driver, socket, ...args],
    { stdio: ["pipe", "inherit", "inherit"] },
  );
  stopWith(child, () => rmSync(folder, { recursive: true, force: true }));
  await waitFor(() => existsSync(socket));
  forward(net.createServer().listen(port, "127.0.0.1"), socket);
}
