import assert from "node:assert/strict";
import { statSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { makeFixture, rawRequest, startServer } from "../test-support/server-fixture.mjs";

/**
 * The reader's form: one langs[] per code, brackets percent-encoded.
 * @param {string} base
 * @param {string[]} langs
 * @param {string} [current]
 */
async function releases(base, langs, current = "fr-fr") {
  const query = new URLSearchParams(langs.map((code) => ["langs[]", code]));
  const res = await fetch(`${base}/api/${current}/langue-releases/all-new-updates?${query}`);
  return { status: res.status, body: await res.json() };
}

describe("release records from the databases", () => {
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

  test("answers the asked languages in the asked order and spelling", async () => {
    const zhTime = statSync(path.join(fixture.data, "cn", "vigil9q4x_zh.db")).mtime.toISOString();
    const cases = [
      {
        name: "rows of the common database",
        langs: ["fr-fr", "en-en", "common"],
        want: [
          ["fr-fr", "2026-02-01T10:00:00.000000Z"],
          ["en-en", "2026-01-15T08:30:00.000000Z"],
          ["common", "2026-03-01T10:00:00.000000Z"],
        ],
      },
      { name: "only common", langs: ["common"], want: [["common", "2026-03-01T10:00:00.000000Z"]] },
      {
        name: "a code spelled as a scanned folder gives it back as asked",
        langs: ["FR-fr"],
        want: [["FR-fr", "2026-02-01T10:00:00.000000Z"]],
      },
      {
        name: "unknown languages, repeats and junk are left out",
        langs: ["de-de", "fr-fr", "fr-fr", "../common", "", "common"],
        want: [
          ["fr-fr", "2026-02-01T10:00:00.000000Z"],
          ["common", "2026-03-01T10:00:00.000000Z"],
        ],
      },
      {
        name: "a database without a row reports its file time",
        langs: ["cn-zh"],
        want: [["cn-zh", zhTime]],
      },
    ];
    for (const { name, langs, want } of cases) {
      const { status, body } = await releases(server.base, langs);
      assert.equal(status, 200, name);
      assert.deepEqual(
        body.map((/** @type {any} */ r) => [r.langue, r.updated_at]),
        want,
        name,
      );
    }
  });

  test("without langs[] every recorded release is answered", async () => {
    const { body } = await releases(server.base, []);
    assert.deepEqual(
      body.map((/** @type {any} */ r) => r.langue),
      ["common", "fr-fr", "en-en"],
    );
  });

  test("a malformed current language in the path is 404", async () => {
    for (const code of ["fr", "..", "fr-fr%2F.."]) {
      const res = await rawRequest(server.port, `/api/${code}/langue-releases/all-new-updates`);
      assert.equal(res.status, 404, code);
    }
  });
});

describe("release records from a releases file", () => {
  const fixture = makeFixture();
  const file = path.join(fixture.root, "releases.json");
  /** @type {import("../test-support/server-fixture.mjs").RunningServer} */
  let server;
  before(async () => {
    writeFileSync(
      file,
      JSON.stringify([
        { langue: "common", updated_at: "2027-01-01T00:00:00Z", id: 9, note: "kept" },
        { langue: "fr-fr", updated_at: "2027-01-02T00:00:00Z" },
      ]),
    );
    server = await startServer(["--data", fixture.data, "--releases", file]);
  });
  after(async () => {
    await server.stop();
    fixture.cleanup();
  });

  test("the file replaces the databases' dates and is read again on each request", async () => {
    const first = await releases(server.base, ["fr-fr", "common", "en-en"]);
    assert.deepEqual(first.body, [
      { langue: "fr-fr", updated_at: "2027-01-02T00:00:00Z" },
      { langue: "common", updated_at: "2027-01-01T00:00:00Z", id: 9, note: "kept" },
    ]);

    writeFileSync(
      file,
      JSON.stringify({ "fr-fr": "2027-06-01T00:00:00Z", "en-en": "2027-05-01T00:00:00Z" }),
    );
    const second = await releases(server.base, ["fr-fr", "common", "en-en"]);
    assert.deepEqual(second.body, [
      { langue: "fr-fr", updated_at: "2027-06-01T00:00:00Z" },
      { langue: "en-en", updated_at: "2027-05-01T00:00:00Z" },
    ]);
  });

  test("a broken releases file is a server error, not an empty answer", async () => {
    for (const content of ["{not json", JSON.stringify([{ langue: "fr-fr" }]), "42"]) {
      writeFileSync(file, content);
      const { status, body } = await releases(server.base, ["fr-fr"]);
      assert.equal(status, 500, content);
      assert.equal(body.message, "Internal server error", content);
    }
  });
});
