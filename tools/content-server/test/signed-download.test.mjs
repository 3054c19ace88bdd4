import assert from "node:assert/strict";
import { createHmac } from "node:crypto";
import { readFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { SECRET, makeFixture, rawRequest, startServer } from "../test-support/server-fixture.mjs";

/** The documented scheme, computed independently of the server's code. */
function sign(/** @type {string} */ dbPath, /** @type {number} */ expires) {
  return createHmac("sha256", SECRET).update(`${dbPath}\n${expires}`).digest("hex");
}

/** @param {string} base @param {string} apiPath */
async function downloadUrl(base, apiPath) {
  const joiner = apiPath.includes("?") ? "&" : "?";
  const res = await fetch(`${base}${apiPath}${joiner}t=${Date.now()}`, { cache: "no-store" });
  assert.equal(res.status, 200);
  const body = await res.json();
  assert.equal(typeof body.download_url, "string");
  return /** @type {string} */ (body.download_url);
}

describe("signed database downloads", () => {
  const fixture = makeFixture();
  /** @type {import("../test-support/server-fixture.mjs").RunningServer} */
  let server;
  before(async () => {
    server = await startServer(["--data", fixture.data]);
  });
  after(async () => {
    await server.stop();
    fixture.cleanup();
  });

  test("the signed address serves each database whole, with its length", async () => {
    const cases = [
      { api: "/api/common/download-url", file: "common/common.db" },
      { api: "/api/fr-fr/download-url", file: "fr/vigil9q4x_fr.db" },
      // Folder and file come from different halves of the code, and case does not matter.
      { api: "/api/CN-Zh/download-url", file: "cn/vigil9q4x_zh.db" },
    ];
    for (const { api, file } of cases) {
      const address = await downloadUrl(server.base, api);
      assert.ok(address.startsWith(`${server.base}/db/`), address);
      const res = await fetch(address, { cache: "no-store" });
      assert.equal(res.status, 200, api);
      const expected = readFileSync(path.join(fixture.data, file));
      assert.equal(res.headers.get("content-length"), String(expected.length), api);
      assert.deepEqual(Buffer.from(await res.arrayBuffer()), expected, api);
    }
  });

  test("a wrong, expired or missing signature is refused with 403", async () => {
    const good = new URL(await downloadUrl(server.base, "/api/fr-fr/download-url"));
    const expires = Number(good.searchParams.get("expires"));
    const sig = /** @type {string} */ (good.searchParams.get("sig"));
    const past = Math.floor(Date.now() / 1000) - 5;
    const flipped = (sig[0] === "0" ? "1" : "0") + sig.slice(1);
    const cases = [
      ["tampered signature", `/db/fr-fr?expires=${expires}&sig=${flipped}`],
      ["expiry pushed later", `/db/fr-fr?expires=${expires + 1}&sig=${sig}`],
      ["signature of another database", `/db/common?expires=${expires}&sig=${sig}`],
      ["validly signed but expired", `/db/fr-fr?expires=${past}&sig=${sign("/db/fr-fr", past)}`],
      ["no signature", `/db/fr-fr?expires=${expires}`],
      ["no expiry", `/db/fr-fr?sig=${sig}`],
      ["upper-case signature text", `/db/fr-fr?expires=${expires}&sig=${sig.toUpperCase()}`],
    ];
    for (const [name, rawPath] of cases) {
      const res = await rawRequest(server.port, rawPath);
      assert.equal(res.status, 403, name);
      assert.ok(!res.body.includes(Buffer.from("SQLite format")), name);
    }
    // The documented scheme is what the server checks.
    const later = Math.floor(Date.now() / 1000) + 60;
    const own = await rawRequest(
      server.port,
      `/db/fr-fr?expires=${later}&sig=${sign("/db/fr-fr", later)}`,
    );
    assert.equal(own.status, 200);
  });

  test("unknown or malformed codes get 404 and never reach the file system", async () => {
    const cases = [
      "/api/de-de/download-url", // well formed, no such database
      "/api/fr/download-url",
      "/api/fr_fr/download-url",
      "/api/fr-frenc/download-url",
      "/api/f1-fr/download-url",
      "/api/fr-fr%0A/download-url",
      "/api/..%2F..-fr/download-url",
      "/api/%2e%2e-fr/download-url",
    ];
    for (const rawPath of cases) {
      const res = await rawRequest(server.port, rawPath);
      assert.equal(res.status, 404, rawPath);
      assert.equal(JSON.parse(res.body.toString()).download_url, undefined, rawPath);
    }
    // Even a validly signed address is only as good as the code in it.
    const later = Math.floor(Date.now() / 1000) + 60;
    for (const code of ["de-de", "..", "fr-fr.db"]) {
      const dbPath = `/db/${code}`;
      const res = await rawRequest(
        server.port,
        `${dbPath}?expires=${later}&sig=${sign(dbPath, later)}`,
      );
      assert.equal(res.status, 404, code);
    }
  });

  test("delivery parameters ride along into the signed address only with --test-faults", async () => {
    const expected = readFileSync(path.join(fixture.data, "fr", "vigil9q4x_fr.db"));
    const faulty = await startServer(["--data", fixture.data, "--test-faults"]);
    try {
      for (const [name, base, carried] of [
        ["--test-faults", faulty.base, true],
        ["production", server.base, false],
      ]) {
        const address = await downloadUrl(
          /** @type {string} */ (base),
          "/api/fr-fr/download-url?nolength=1&status=500",
        );
        assert.equal(address.includes("status=500"), carried, `${name}: ${address}`);
        const res = await fetch(address.replace("&status=500", ""));
        assert.equal(res.status, 200, String(name));
        assert.equal(
          res.headers.get("content-length"),
          carried ? null : String(expected.length),
          String(name),
        );
        assert.deepEqual(Buffer.from(await res.arrayBuffer()), expected, String(name));
      }
    } finally {
      await faulty.stop();
    }
  });

  test("a forged Host header never reaches a signed address", async () => {
    for (const host of ["elsewhere.example", "elsewhere.example:443", "127.0.0.1:1", "[::1]:80"]) {
      const res = await rawRequest(server.port, "/api/fr-fr/download-url", {
        headers: { Host: host },
      });
      assert.equal(res.status, 200, host);
      const address = JSON.parse(res.body.toString()).download_url;
      assert.ok(address.startsWith(`${server.base}/db/fr-fr?expires=`), `${host}: ${address}`);
    }
  });

  test("signatures stay out of the access log", async () => {
    const address = new URL(await downloadUrl(server.base, "/api/common/download-url"));
    await (await fetch(address)).arrayBuffer();
    const sig = /** @type {string} */ (address.searchParams.get("sig"));
    const line = await server.waitForLine((l) => l.includes(`"GET /db/common?expires=`));
    assert.ok(!server.lines.some((l) => l.includes(sig)), line);
  });
});

describe("signed addresses with a public base address", () => {
  test("--public-url replaces the request's host", async () => {
    const fixture = makeFixture();
    const server = await startServer([
      "--data",
      fixture.data,
      "--public-url",
      "https://content.example.org/",
    ]);
    try {
      const address = await downloadUrl(server.base, "/api/common/download-url");
      assert.match(
        address,
        /^https:\/\/content\.example\.org\/db\/common\?expires=\d+&sig=[0-9a-f]{64}$/,
      );
    } finally {
      await server.stop();
      fixture.cleanup();
    }
  });
});

describe("signed addresses on a storage host apart from the API", () => {
  test("--storage-port signs for a second listener, on another loopback address, which serves them", async () => {
    const fixture = makeFixture();
    const server = await startServer([
      "--data",
      fixture.data,
      "--storage-port",
      "0",
      "--storage-host",
      "127.0.0.2",
    ]);
    try {
      // The second listener announces itself after the first: wait for its line.
      const line = await server.waitForLine((l) => l.startsWith("storage on "));
      assert.match(line, /^storage on http:\/\/127\.0\.0\.2:\d+$/);
      const storage = line.slice("storage on ".length);
      const address = await downloadUrl(server.base, "/api/fr-fr/download-url");
      assert.ok(address.startsWith(`${storage}/db/fr-fr?expires=`), address);
      const res = await fetch(address);
      assert.equal(res.status, 200);
      assert.deepEqual(
        Buffer.from(await res.arrayBuffer()),
        readFileSync(path.join(fixture.data, "fr", "vigil9q4x_fr.db")),
      );
      // The access log tells which listener answered.
      await server.waitForLine((l) => l.includes('"GET /db/fr-fr?') && l.endsWith(" via storage"));
      assert.ok(
        server.lines.some(
          (l) => l.includes('"GET /api/fr-fr/download-url?') && !l.endsWith("storage"),
        ),
      );
    } finally {
      await server.stop();
      fixture.cleanup();
    }
  });
});
