import assert from "node:assert/strict";
import { rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { makeFixture, rawRequest, startServer } from "../test-support/server-fixture.mjs";

// Served byte for byte: the updater, not this server, owns the format.
const MANIFEST =
  '{\n  "version": "1.2.0",\n  "url": "http://127.0.0.1/updates/app-1.2.0.tar.gz"\n}\n';
const PACKAGE = Buffer.from("not really a package, but bytes all the same");

const ENDPOINTS = [
  "/update/prophet-tolmar/prophet-tolmar/linux-x86_64/1.1.3",
  "/api/desktop/release/linux/x86_64/1.1.3",
];

describe("update channel", () => {
  const fixture = makeFixture();
  /** @type {import("../test-support/server-fixture.mjs").RunningServer} */
  let server;
  before(async () => {
    writeFileSync(path.join(fixture.updates, "manifest.json"), MANIFEST);
    writeFileSync(path.join(fixture.updates, "app-1.2.0.tar.gz"), PACKAGE);
    server = await startServer(["--updates", fixture.updates]);
  });
  after(async () => {
    await server.stop();
    fixture.cleanup();
  });

  test("both endpoint templates answer the manifest as it is, then 204 once it is gone", async () => {
    for (const endpoint of ENDPOINTS) {
      const res = await rawRequest(server.port, endpoint);
      assert.equal(res.status, 200, endpoint);
      assert.equal(res.headers["content-type"], "application/json", endpoint);
      assert.equal(res.body.toString(), MANIFEST, endpoint);
    }
    rmSync(path.join(fixture.updates, "manifest.json"));
    for (const endpoint of ENDPOINTS) {
      const res = await rawRequest(server.port, endpoint);
      assert.equal(res.status, 204, endpoint);
      assert.equal(res.body.length, 0, endpoint);
    }
  });

  test("packages are served from the updates folder and nothing outside it", async () => {
    const res = await rawRequest(server.port, "/updates/app-1.2.0.tar.gz");
    assert.equal(res.status, 200);
    assert.equal(res.headers["content-type"], "application/gzip");
    assert.deepEqual(res.body, PACKAGE);

    const part = await rawRequest(server.port, "/updates/app-1.2.0.tar.gz", {
      headers: { Range: "bytes=4-" },
    });
    assert.equal(part.status, 206);
    assert.deepEqual(part.body, PACKAGE.subarray(4));

    for (const rawPath of ["/updates/../secret.txt", "/updates/%2e%2e%2fsecret.txt"]) {
      assert.equal((await rawRequest(server.port, rawPath)).status, 403, rawPath);
    }
  });

  test("malformed update addresses are 404", async () => {
    for (const rawPath of [
      "/update/prophet-tolmar/prophet-tolmar/linux/1.1.3",
      "/api/desktop/release/linux/x86_64",
      "/update/other/prophet-tolmar/linux-x86_64/1.1.3",
    ]) {
      assert.equal((await rawRequest(server.port, rawPath)).status, 404, rawPath);
    }
  });
});

test("without an updates folder there is no update and no package", async () => {
  const server = await startServer([]);
  try {
    assert.equal((await rawRequest(server.port, ENDPOINTS[0])).status, 204);
    assert.equal((await rawRequest(server.port, "/updates/app-1.2.0.tar.gz")).status, 404);
  } finally {
    await server.stop();
  }
});
