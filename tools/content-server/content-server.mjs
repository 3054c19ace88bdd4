#!/usr/bin/env node
// A small content service in the forms the Zevozad Tolmar reader expects. See README.md.

import { randomBytes } from "node:crypto";
import { HELP, UsageError, parseOptions } from "./lib/options.mjs";
import { createContentServer } from "./lib/server.mjs";

/** @param {string} line */
const log = (line) => process.stdout.write(`${line}\n`);

/** @param {string} host */
const hostForUrl = (host) => (host.includes(":") ? `[${host}]` : host);

function main() {
  let options;
  try {
    options = parseOptions(process.argv.slice(2), process.env);
  } catch (error) {
    if (!(error instanceof UsageError)) throw error;
    process.stderr.write(`content-server: ${error.message}\nTry --help.\n`);
    process.exit(2);
  }
  if (options.help) {
    process.stdout.write(HELP);
    return;
  }

  let secret = options.secret;
  if (!secret) {
    secret = randomBytes(32).toString("hex");
    process.stderr.write(
      "content-server: no --secret or CONTENT_SERVER_SECRET; signed addresses last this run only\n",
    );
  }

  let port = options.port;
  const storageHost = options.storageHost ?? options.host;
  /** @type {string | null} */
  let storageBase = null;
  const ctx = {
    options,
    secret,
    now: () => Math.floor(Date.now() / 1000),
    // Never the request's Host header: anyone can write it, and a signed address would then
    // send the reader to a host of the sender's choosing.
    baseUrl: () => {
      if (storageBase) return storageBase;
      if (options.publicUrl) return options.publicUrl;
      return `http://${hostForUrl(options.host)}:${port}`;
    },
  };
  const server = createContentServer(ctx, log);
  // The storage listener answers the same addresses; only signed addresses point to it.
  const storage =
    options.storagePort === null
      ? null
      : createContentServer(ctx, (line) => log(`${line} via storage`));

  for (const listener of [server, storage]) {
    listener?.on("error", (error) => {
      process.stderr.write(`content-server: ${error.message}\n`);
      process.exit(1);
    });
  }
  const listenMain = () =>
    server.listen(options.port, options.host, () => {
      const address = server.address();
      if (address && typeof address === "object") port = address.port;
      log(`listening on http://${hostForUrl(options.host)}:${port}`);
      if (storageBase) log(`storage on ${storageBase}`);
    });
  // The storage listener comes up first, so no address is signed before its port is known.
  if (storage) {
    storage.listen(options.storagePort ?? 0, storageHost, () => {
      const address = storage.address();
      const at = address && typeof address === "object" ? address.port : options.storagePort;
      storageBase = `http://${hostForUrl(storageHost)}:${at}`;
      listenMain();
    });
  } else {
    listenMain();
  }

  let stopping = false;
  const stop = (/** @type {string} */ reason) => {
    if (stopping) return;
    stopping = true;
    log(`stopping (${reason})`);
    storage?.close();
    server.close(() => process.exit(0));
    // Stalled and throttled answers would otherwise hold the close forever.
    storage?.closeAllConnections();
    server.closeAllConnections();
    setTimeout(() => process.exit(0), 3000).unref();
  };
  process.on("SIGTERM", () => stop("SIGTERM"));
  process.on("SIGINT", () => stop("SIGINT"));
  if (options.exitOnStdinClose) {
    process.stdin.on("end", () => stop("standard input closed"));
    process.stdin.on("error", () => stop("standard input closed"));
    process.stdin.resume();
  }
}

main();
