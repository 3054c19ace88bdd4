import assert from "node:assert/strict";
import { mkdirSync, symlinkSync, writeFileSync } from "node:fs";
import http from "node:http";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { makeFixture, rawRequest, startServer } from "../test-support/server-fixture.mjs";

const SIZE = 5000;
const CONTENT = Buffer.from(Array.from({ length: SIZE }, (_, i) => i % 251));

describe("plain files", () => {
  const fixture = makeFixture();
  /** @type {import("../test-support/server-fixture.mjs").RunningServer} */
  let server;
  before(async () => {
    mkdirSync(path.join(fixture.files, "Sermons", "fr fr"), { recursive: true });
    writeFileSync(path.join(fixture.files, "Sermons", "fr fr", "Un été.mp3"), CONTENT);
    for (const name of ["doc.pdf", "clip.mp4", "notes.txt", "blob.bin", "empty.mp3"]) {
      writeFileSync(path.join(fixture.files, name), name === "empty.mp3" ? "" : CONTENT);
    }
    symlinkSync(path.join(fixture.root, "secret.txt"), path.join(fixture.files, "escape.txt"));
    symlinkSync(fixture.root, path.join(fixture.files, "escape-dir"));
    server = await startServer(["--files", fixture.files, "--test-faults"]);
  });
  after(async () => {
    await server.stop();
    fixture.cleanup();
  });

  const AUDIO = "/files/Sermons/fr%20fr/Un%20%C3%A9t%C3%A9.mp3";

  test("byte ranges: 206 for one satisfiable range, 416 past the end, whole file otherwise", async () => {
    const cases = [
      { range: "bytes=0-9", status: 206, start: 0, end: 9 },
      { range: "bytes=4990-", status: 206, start: 4990, end: 4999 },
      { range: "bytes=-5", status: 206, start: 4995, end: 4999 },
      { range: "bytes=4000-99999", status: 206, start: 4000, end: 4999 },
      { range: "bytes=-99999", status: 206, start: 0, end: 4999 },
      { range: "bytes=5000-", status: 416 },
      { range: "bytes=-0", status: 416 },
      // Malformed, reversed, several ranges or another unit: ignored, whole file.
      { range: "bytes=9-2", status: 200 },
      { range: "bytes=0-1,5-6", status: 200 },
      { range: "items=0-1", status: 200 },
      { range: "bytes=abc", status: 200 },
    ];
    for (const { range, status, start, end } of cases) {
      const res = await rawRequest(server.port, AUDIO, { headers: { Range: range } });
      assert.equal(res.status, status, range);
      assert.equal(res.headers["accept-ranges"], "bytes", range);
      if (status === 206 && start !== undefined && end !== undefined) {
        assert.equal(res.headers["content-range"], `bytes ${start}-${end}/${SIZE}`, range);
        assert.equal(res.headers["content-length"], String(end - start + 1), range);
        assert.deepEqual(res.body, CONTENT.subarray(start, end + 1), range);
      } else if (status === 416) {
        assert.equal(res.headers["content-range"], `bytes */${SIZE}`, range);
        assert.equal(res.body.length, 0, range);
      } else {
        assert.deepEqual(res.body, CONTENT, range);
      }
    }
    const empty = await rawRequest(server.port, "/files/empty.mp3", {
      headers: { Range: "bytes=0-" },
    });
    assert.equal(empty.status, 416);
  });

  test("content types follow the extension", async () => {
    const cases = [
      [AUDIO, "audio/mpeg"],
      ["/files/doc.pdf", "application/pdf"],
      ["/files/clip.mp4", "video/mp4"],
      ["/files/notes.txt", "text/plain; charset=utf-8"],
      ["/files/blob.bin", "application/octet-stream"],
    ];
    for (const [rawPath, type] of cases) {
      const res = await rawRequest(server.port, rawPath, { method: "HEAD" });
      assert.equal(res.status, 200, rawPath);
      assert.equal(res.headers["content-type"], type, rawPath);
      assert.equal(res.headers["content-length"], String(SIZE), rawPath);
    }
  });

  test("paths that leave the folder are refused", async () => {
    const cases = [
      "/files/../secret.txt",
      "/files/%2e%2e/secret.txt",
      "/files/Sermons/..%2F..%2Fsecret.txt",
      "/files/Sermons/%2E%2E/%2E%2E/secret.txt",
      "/files/%2Fetc%2Fpasswd",
      "/files/.%2F..%2Fsecret.txt",
      "/files/escape.txt",
      "/files/escape-dir/secret.txt",
      "/files/notes.txt%00.pdf",
      "/files//etc/passwd",
      "/files/..\\secret.txt",
    ];
    for (const rawPath of cases) {
      const res = await rawRequest(server.port, rawPath);
      assert.equal(res.status, 403, rawPath);
      assert.ok(!res.body.includes("outside the served folders"), rawPath);
    }
    const missing = await rawRequest(server.port, "/files/nothing-here.mp3");
    assert.equal(missing.status, 404);
    const folder = await rawRequest(server.port, "/files/Sermons");
    assert.equal(folder.status, 404);
  });

  test("nolength sends the body chunked, without Content-Length", async () => {
    /** @type {Record<string, string>[]} */
    const variants = [{}, { Range: "bytes=100-199" }];
    for (const headers of variants) {
      const res = await rawRequest(server.port, `${AUDIO}?nolength=1`, { headers });
      assert.equal(res.headers["content-length"], undefined);
      assert.equal(res.headers["transfer-encoding"], "chunked");
      assert.deepEqual(res.body, headers.Range ? CONTENT.subarray(100, 200) : CONTENT);
    }
  });

  test("norange ignores Range and answers the whole file", async () => {
    const res = await rawRequest(server.port, `${AUDIO}?norange=1`, {
      headers: { Range: "bytes=0-9" },
    });
    assert.equal(res.status, 200);
    assert.equal(res.headers["accept-ranges"], "none");
    assert.equal(res.headers["content-range"], undefined);
    assert.deepEqual(res.body, CONTENT);
  });

  test("status forces the answer's status", async () => {
    for (const status of [404, 500, 503]) {
      const res = await rawRequest(server.port, `${AUDIO}?status=${status}`);
      assert.equal(res.status, status);
      assert.ok(!res.body.equals(CONTENT));
    }
    const bad = await rawRequest(server.port, `${AUDIO}?status=abc`);
    assert.equal(bad.status, 400);
  });

  test("slow sends the file in several pieces, complete", async () => {
    const pieces = await new Promise((resolve, reject) => {
      http
        .get({ host: "127.0.0.1", port: server.port, path: `${AUDIO}?slow=20000` }, (res) => {
          /** @type {Buffer[]} */
          const chunks = [];
          res.on("data", (chunk) => chunks.push(chunk));
          res.on("end", () => resolve(chunks));
        })
        .on("error", reject);
    });
    assert.ok(pieces.length > 1, `arrived in ${pieces.length} piece(s)`);
    assert.deepEqual(Buffer.concat(pieces), CONTENT);
  });

  test("content that is not what it claims: an error page, a cut file, random bytes", async () => {
    const html = await rawRequest(server.port, `${AUDIO}?html=1`);
    assert.equal(html.status, 200);
    assert.match(String(html.headers["content-type"]), /^text\/html/);
    assert.equal(html.headers["content-length"], String(html.body.length));
    assert.match(html.body.toString(), /Bad Gateway/);

    const cut = await rawRequest(server.port, `${AUDIO}?truncate=1234`);
    assert.equal(cut.status, 200);
    assert.equal(cut.headers["content-length"], "1234");
    assert.deepEqual(cut.body, CONTENT.subarray(0, 1234));

    const garbled = await rawRequest(server.port, `${AUDIO}?garble=1`);
    assert.equal(garbled.status, 200);
    assert.equal(garbled.body.length, SIZE);
    assert.ok(!garbled.body.equals(CONTENT));
  });

  test("claim announces a length the body never meets, then breaks the connection", async () => {
    const { announced, received, error } = await new Promise((resolve) => {
      // The break may reach the request or the response first: either way, report what came.
      /** @type {import("node:http").IncomingMessage | null} */
      let response = null;
      let received = 0;
      const done = (/** @type {Error | null} */ error) =>
        resolve({ announced: response?.headers["content-length"] ?? null, received, error });
      http
        .get(
          // A fresh connection: a kept-alive one an earlier answer broke would fail at once.
          { host: "127.0.0.1", port: server.port, path: `${AUDIO}?claim=2147483648`, agent: false },
          (res) => {
            response = res;
            res.on("data", (chunk) => (received += chunk.length));
            res.on("error", done);
            res.on("end", () => done(null));
          },
        )
        .on("error", done);
    });
    assert.equal(announced, "2147483648");
    assert.equal(received, SIZE);
    assert.ok(error, "the answer ends in an error, not a clean end");
    // A claim shorter than the file is a cut file with a matching length.
    const short = await rawRequest(server.port, `${AUDIO}?claim=100`);
    assert.equal(short.headers["content-length"], "100");
    assert.deepEqual(short.body, CONTENT.subarray(0, 100));
  });

  test("stall sends that many bytes, then holds the answer open until the client leaves", async () => {
    const { received, stillOpen } = await new Promise((resolve, reject) => {
      const req = http.get(
        { host: "127.0.0.1", port: server.port, path: `${AUDIO}?stall=1000`, agent: false },
        (res) => {
          assert.equal(res.headers["content-length"], String(SIZE));
          let received = 0;
          let ended = false;
          res.on("end", () => (ended = true));
          res.on("data", (chunk) => {
            received += chunk.length;
            if (received >= 1000) {
              // Well past the moment a finished answer would have ended.
              setTimeout(() => {
                resolve({ received, stillOpen: !ended });
                req.destroy();
              }, 300);
            }
          });
        },
      );
      req.on("error", (error) => {
        if (!req.destroyed) reject(error);
      });
    });
    assert.equal(received, 1000);
    assert.equal(stillOpen, true);
    const line = await server.waitForLine((l) => l.includes("stall=1000"));
    assert.match(line, /200 aborted/);
  });
});
