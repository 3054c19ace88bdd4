import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import http from "node:http";
import path from "node:path";
import { describe, test } from "node:test";
import { ENTRY, makeFixture, rawRequest, startServer } from "../test-support/server-fixture.mjs";

describe("cross-origin access", () => {
  test("allowed origins get the headers, others do not", async () => {
    const server = await startServer(["--cors-origin", "http://localhost:5173"]);
    try {
      const cases = [
        { origin: "app://localhost", allowed: true },
        { origin: "http://localhost:5173", allowed: true },
        { origin: "http://evil.example", allowed: false },
        { origin: "app://localhost.evil", allowed: false },
      ];
      for (const { origin, allowed } of cases) {
        const get = await rawRequest(server.port, "/api/auth/messages", {
          headers: { Origin: origin },
        });
        assert.equal(get.status, 200, origin);
        assert.equal(
          get.headers["access-control-allow-origin"],
          allowed ? origin : undefined,
          origin,
        );
        assert.match(String(get.headers.vary), /Origin/, origin);

        const preflight = await rawRequest(server.port, "/files/a.mp3", {
          method: "OPTIONS",
          headers: {
            Origin: origin,
            "Access-Control-Request-Method": "GET",
            "Access-Control-Request-Headers": "range, cache-control",
          },
        });
        assert.equal(preflight.status, 204, origin);
        if (allowed) {
          assert.equal(preflight.headers["access-control-allow-origin"], origin);
          assert.match(String(preflight.headers["access-control-allow-methods"]), /GET/);
          assert.equal(preflight.headers["access-control-allow-headers"], "range, cache-control");
        } else {
          assert.equal(preflight.headers["access-control-allow-origin"], undefined, origin);
          assert.equal(preflight.headers["access-control-allow-methods"], undefined, origin);
        }
      }
    } finally {
      await server.stop();
    }
  });

  test('"*" allows every origin', async () => {
    const server = await startServer(["--cors-origin", "*"]);
    try {
      const res = await rawRequest(server.port, "/api/auth/messages", {
        headers: { Origin: "https://any.example" },
      });
      assert.equal(res.headers["access-control-allow-origin"], "https://any.example");
    } finally {
      await server.stop();
    }
  });
});

describe("running and stopping", () => {
  test("one access-log line per request, and other methods are refused", async () => {
    const server = await startServer([]);
    try {
      await rawRequest(server.port, "/api/auth/messages?per_page=5");
      await rawRequest(server.port, "/nothing");
      const post = await rawRequest(server.port, "/api/auth/messages", { method: "POST" });
      assert.equal(post.status, 405);
      await server.waitForLine((l) => l.includes('"POST /api/auth/messages"'));
      const requests = server.lines.filter((l) => /" \d{3}/.test(l));
      assert.equal(requests.length, 3);
      assert.match(requests[0], /^\S+Z 127\.0\.0\.1 "GET \/api\/auth\/messages\?per_page=5" 200 /);
      assert.match(requests[1], /"GET \/nothing" 404 /);
      assert.match(requests[2], /"POST \/api\/auth\/messages" 405 /);
    } finally {
      await server.stop();
    }
  });

  for (const signal of /** @type {const} */ (["SIGTERM", "SIGINT"])) {
    test(`${signal} ends the process with 0, even with an answer held open`, async () => {
      const fixture = makeFixture();
      writeFileSync(path.join(fixture.files, "a.mp3"), Buffer.alloc(10000, 1));
      const server = await startServer(["--files", fixture.files, "--test-faults"]);
      try {
        const clientClosed = new Promise((resolve, reject) => {
          http
            .get(
              { host: "127.0.0.1", port: server.port, path: "/files/a.mp3?stall=10", agent: false },
              (res) => {
                res.once("data", () => server.child.kill(signal));
                res.on("error", () => resolve("error"));
                res.on("close", () => resolve("closed"));
              },
            )
            .on("error", reject);
        });
        const code = await new Promise((resolve) => server.child.once("exit", resolve));
        assert.equal(code, 0);
        assert.ok(await clientClosed);
      } finally {
        await server.stop();
        fixture.cleanup();
      }
    });
  }

  test("with --exit-on-stdin-close the server stops when its input closes", async () => {
    const server = await startServer([]);
    const exited = new Promise((resolve) => server.child.once("exit", resolve));
    server.child.stdin?.end();
    assert.equal(await exited, 0);
  });
});

describe("command line", () => {
  test("--help explains every option", () => {
    const run = spawnSync(process.execPath, [ENTRY, "--help"], { encoding: "utf8" });
    assert.equal(run.status, 0);
    for (const flag of [
      "--host",
      "--port",
      "--data",
      "--secret",
      "--url-ttl",
      "--public-url",
      "--storage-port",
      "--storage-host",
      "--releases",
      "--messages",
      "--updates",
      "--files",
      "--cors-origin",
      "--test-faults",
      "--idle-limit",
      "--answer-limit",
      "--exit-on-stdin-close",
      "--help",
      "CONTENT_SERVER_SECRET",
    ]) {
      assert.ok(run.stdout.includes(flag), flag);
    }
  });

  test("bad options stop with status 2 and say why", () => {
    const cases = [
      [["--nope"], /unknown option: --nope/],
      [["--port"], /--port needs a value/],
      [["--port", "70000"], /--port must be between/],
      [["--port=abc"], /--port must be a whole number/],
      [["--url-ttl", "0"], /--url-ttl must be between/],
      [["--public-url", "ftp://x.example"], /http or https/],
      [["--storage-host", "127.0.0.2"], /--storage-host needs --storage-port/],
      [["--storage-port", "0", "--public-url", "https://x.example"], /both name/],
      // Signed addresses must name one host, and never the one a request claims.
      [["--host", "0.0.0.0"], /every address: give --public-url/],
      [["--host", "::"], /every address: give --public-url/],
      [["--storage-port", "0", "--storage-host", "0.0.0.0"], /needs one address to sign for/],
      [["--idle-limit", "0"], /--idle-limit must be between/],
      [["--answer-limit", "x"], /--answer-limit must be a whole number/],
    ];
    for (const [args, message] of cases) {
      // A server that took the options would run on: the time limit ends it.
      const run = spawnSync(process.execPath, [ENTRY, .../** @type {string[]} */ (args)], {
        encoding: "utf8",
        timeout: 10000,
      });
      assert.equal(run.status, 2, String(args));
      assert.match(run.stderr, /** @type {RegExp} */ (message), String(args));
    }
  });
});
