// What a client cannot make the service do: obey delivery parameters it runs without
// --test-faults, or hold a socket (and a file) past the idle and answer limits.

import assert from "node:assert/strict";
import { readdirSync, writeFileSync } from "node:fs";
import http from "node:http";
import path from "node:path";
import { describe, test } from "node:test";
import { makeFixture, rawRequest, startServer } from "../test-support/server-fixture.mjs";

const SIZE = 5000;
const CONTENT = Buffer.from(Array.from({ length: SIZE }, (_, i) => i % 251));

/** @param {import("node:child_process").ChildProcess} child */
const openDescriptors = (child) => readdirSync(`/proc/${child.pid}/fd`).length;

/**
 * Polls `probe` until it holds, for at most `ms`.
 * @param {() => boolean} probe
 * @param {number} ms
 */
async function eventually(probe, ms) {
  const deadline = Date.now() + ms;
  while (!probe()) {
    if (Date.now() > deadline) return false;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return true;
}

/**
 * A GET that reports when the first `bytes` arrived and when the connection ended.
 * @param {number} port
 * @param {string} rawPath
 * @param {number} bytes
 */
function watchAnswer(port, rawPath, bytes) {
  let received = 0;
  let over = false;
  /** @type {(value?: unknown) => void} */
  let arrived = () => {};
  const reached = new Promise((resolve) => (arrived = resolve));
  const started = Date.now();
  const ended = new Promise((resolve) => {
    const req = http.get({ host: "127.0.0.1", port, path: rawPath, agent: false }, (res) => {
      res.on("data", (chunk) => {
        received += chunk.length;
        if (received >= bytes) arrived();
      });
      res.on("close", () => {
        over = true;
        resolve({ received, complete: res.complete, ms: Date.now() - started });
      });
    });
    req.on("error", () => {
      over = true;
      resolve({ received, complete: false, ms: Date.now() - started });
    });
  });
  return {
    reached,
    isOver: () => over,
    /** @type {Promise<{ received: number, complete: boolean, ms: number }>} */
    ended: /** @type {any} */ (ended),
  };
}

/**
 * Runs `body` against a server of `/files/a.mp3` started with `args`.
 * @param {string[]} args
 * @param {(server: import("../test-support/server-fixture.mjs").RunningServer) => Promise<void>} body
 */
async function withServer(args, body) {
  const fixture = makeFixture();
  writeFileSync(path.join(fixture.files, "a.mp3"), CONTENT);
  const server = await startServer(["--files", fixture.files, "--data", fixture.data, ...args]);
  try {
    await body(server);
  } finally {
    await server.stop();
    fixture.cleanup();
  }
}

describe("fault switches without --test-faults", () => {
  test("every delivery parameter is ignored: the plain file, whole, at once", () =>
    withServer([], async (server) => {
      const cases = [
        "status=500",
        "html=1",
        "garble=1",
        "truncate=10",
        "claim=2147483648",
        "slow=1",
        "stall=10",
        "nolength=1",
        "norange=1",
        "status=abc", // not even checked
      ];
      for (const params of cases) {
        const started = Date.now();
        const res = await rawRequest(server.port, `/files/a.mp3?${params}`, {
          headers: { Range: "bytes=0-9" },
        });
        assert.equal(res.status, 206, params);
        assert.equal(res.headers["content-length"], "10", params);
        assert.deepEqual(res.body, CONTENT.subarray(0, 10), params);
        const whole = await rawRequest(server.port, `/files/a.mp3?${params}`);
        assert.equal(whole.status, 200, params);
        assert.equal(whole.headers["content-type"], "audio/mpeg", params);
        assert.deepEqual(whole.body, CONTENT, params);
        assert.ok(Date.now() - started < 2000, `${params}: ${Date.now() - started} ms`);
      }
    }));
});

describe("answer limits", () => {
  test("300 stalled answers hold a socket each, no file, and only until the idle limit", () =>
    withServer(["--test-faults", "--idle-limit", "5"], async (server) => {
      const before = openDescriptors(server.child);
      const answers = Array.from({ length: 300 }, () =>
        watchAnswer(server.port, "/files/a.mp3?stall=10", 10),
      );
      await Promise.all(answers.map((a) => a.reached));
      // One socket an answer; the file of each is closed once its stall begins.
      const socketsOnly = await eventually(
        () => openDescriptors(server.child) <= before + 300 + 5,
        2000,
      );
      const stalled = openDescriptors(server.child);
      assert.ok(socketsOnly, `${before} descriptors before, ${stalled} stalled`);
      assert.ok(
        answers.every((a) => !a.isOver()),
        "every answer still held while its descriptors were counted",
      );
      const ends = await Promise.all(answers.map((a) => a.ended));
      for (const end of ends) {
        assert.equal(end.received, 10);
        assert.equal(end.complete, false);
        assert.ok(end.ms < 15000, `cut after ${end.ms} ms`);
      }
      assert.ok(
        await eventually(() => openDescriptors(server.child) <= before + 2, 5000),
        `${before} descriptors before, ${openDescriptors(server.child)} after the cut`,
      );
      await server.waitForLine((l) => l.includes("stall=10") && l.includes("200 aborted"));
    }));

  test("an answer still running at the answer limit is cut, however busy", () =>
    withServer(["--test-faults", "--answer-limit", "1"], async (server) => {
      // 100 bytes a second: 50 s for the whole file, a slice every tenth of a second.
      const { ended } = watchAnswer(server.port, "/files/a.mp3?slow=100", 1);
      const end = await ended;
      assert.equal(end.complete, false);
      assert.ok(end.received > 0 && end.received < SIZE, `${end.received} bytes`);
      assert.ok(end.ms >= 900 && end.ms < 5000, `cut after ${end.ms} ms`);
    }));
});
