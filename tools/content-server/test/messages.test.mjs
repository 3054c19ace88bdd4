import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { sampleMessages } from "../samples/messages.mjs";
import { makeFixture, startServer } from "../test-support/server-fixture.mjs";

const MESSAGES = [
  {
    id: 1,
    content: "<p>Bonjour</p>",
    url: null,
    web_translation: "fr",
    updated_at: "2026-05-01T10:00:00Z",
    langue: "fr-fr",
  },
  {
    id: 2,
    content: "<p>Hello</p>",
    url: "https://example.org",
    web_translation: "en",
    updated_at: "2026-05-02T10:00:00Z",
    langue: "en-en",
  },
  {
    id: 3,
    content: "<p>Tous</p>",
    url: null,
    web_translation: "fr,en",
    updated_at: "2026-04-01T10:00:00Z",
    langue: "common",
  },
  { id: 4, web_translation: "fr", updated_at: "2026-03-01T10:00:00Z" },
  {
    id: 5,
    content: "old",
    url: null,
    web_translation: "fr",
    updated_at: "2026-06-01T10:00:00Z",
    langue: "fr-fr",
    is_active: false,
  },
  {
    id: 6,
    content: "push",
    url: null,
    web_translation: "fr",
    updated_at: "2026-06-02T10:00:00Z",
    langue: "common",
    type: "push",
  },
  {
    id: 7,
    content: "zh",
    url: null,
    web_translation: "zh",
    updated_at: "2026-06-03T10:00:00Z",
    langue: ["cn-zh", "tw-zh"],
    is_active: 1,
  },
];

/**
 * @param {string} base
 * @param {[string, string][]} params
 */
async function messages(base, params) {
  const res = await fetch(`${base}/api/auth/messages?${new URLSearchParams(params)}`);
  return { status: res.status, body: await res.json() };
}

/** The query the reader sends, for the given installed codes and read/deleted ids. */
function readerQuery(/** @type {string[]} */ langs, /** @type {number[]} */ ids) {
  return /** @type {[string, string][]} */ ([
    ...langs.map((code) => ["langs[]", code]),
    ["langs[]", "common"],
    ...ids.map((id) => ["ids_not_in[]", String(id)]),
    ["type", "server"],
    ["is_active", "true"],
    ["per_page", "1000"],
  ]);
}

describe("notifications", () => {
  const fixture = makeFixture();
  const file = path.join(fixture.root, "messages.json");
  /** @type {import("../test-support/server-fixture.mjs").RunningServer} */
  let server;
  before(async () => {
    writeFileSync(file, JSON.stringify(MESSAGES));
    server = await startServer(["--messages", file]);
  });
  after(async () => {
    await server.stop();
    fixture.cleanup();
  });

  test("filters by language, exclusions, type and activity, newest first", async () => {
    const cases = [
      { name: "reader with French only", params: readerQuery(["fr-fr"], []), ids: [1, 3, 4] },
      {
        name: "reader with French and English",
        params: readerQuery(["fr-fr", "en-en"], []),
        ids: [2, 1, 3, 4],
      },
      {
        name: "read or deleted ids are not delivered again",
        params: readerQuery(["fr-fr", "en-en"], [2, 3]),
        ids: [1, 4],
      },
      {
        name: "codes compare without case; any code of a list matches",
        params: readerQuery(["TW-zh"], []),
        ids: [7, 3, 4],
      },
      { name: "inactive only", params: [["is_active", "false"]], ids: [5] },
      { name: "another type", params: [["type", "push"]], ids: [6] },
      { name: "no filter at all", params: [], ids: [7, 6, 5, 2, 1, 3, 4] },
      {
        name: "lists without brackets",
        params: [
          ["langs", "en-en"],
          ["ids_not_in", "4"],
          ["type", "server"],
        ],
        ids: [2],
      },
    ];
    for (const { name, params, ids } of cases) {
      const { status, body } = await messages(
        server.base,
        /** @type {[string, string][]} */ (params),
      );
      assert.equal(status, 200, name);
      assert.deepEqual(
        body.data.map((/** @type {any} */ m) => m.id),
        ids,
        name,
      );
    }
  });

  test("records carry content and url, null when the file leaves them out", async () => {
    const { body } = await messages(server.base, readerQuery(["fr-fr"], [1, 3]));
    assert.deepEqual(body.data, [
      {
        id: 4,
        content: null,
        url: null,
        web_translation: "fr",
        updated_at: "2026-03-01T10:00:00Z",
      },
    ]);
  });

  test("per_page and page cut the list; bad values fall back to 10 and page 1", async () => {
    const cases = [
      { params: [["per_page", "2"]], ids: [7, 6], page: 1, last: 4 },
      {
        params: [
          ["per_page", "2"],
          ["page", "4"],
        ],
        ids: [4],
        page: 4,
        last: 4,
      },
      {
        params: [
          ["per_page", "2"],
          ["page", "9"],
        ],
        ids: [],
        page: 9,
        last: 4,
      },
      {
        params: [
          ["per_page", "0"],
          ["page", "x"],
        ],
        ids: [7, 6, 5, 2, 1, 3, 4],
        page: 1,
        last: 1,
      },
    ];
    for (const { params, ids, page, last } of cases) {
      const { body } = await messages(server.base, /** @type {[string, string][]} */ (params));
      const label = JSON.stringify(params);
      assert.deepEqual(
        body.data.map((/** @type {any} */ m) => m.id),
        ids,
        label,
      );
      assert.equal(body.current_page, page, label);
      assert.equal(body.last_page, last, label);
      assert.equal(body.total, 7, label);
    }
  });

  test("the file is read on every request, and a broken one is a server error", async () => {
    writeFileSync(
      file,
      JSON.stringify({
        data: [
          { id: 10, content: "new", web_translation: "fr", updated_at: "2026-07-01T00:00:00Z" },
        ],
      }),
    );
    const fresh = await messages(server.base, readerQuery(["fr-fr"], []));
    assert.deepEqual(
      fresh.body.data.map((/** @type {any} */ m) => m.id),
      [10],
    );

    for (const content of [
      "[",
      JSON.stringify([{ content: "no id" }]),
      JSON.stringify({ items: [] }),
    ]) {
      writeFileSync(file, content);
      const broken = await messages(server.base, readerQuery(["fr-fr"], []));
      assert.equal(broken.status, 500, content);
    }
  });
});

test("without a messages file the list is empty", async () => {
  const server = await startServer([]);
  try {
    const { status, body } = await messages(server.base, readerQuery(["fr-fr"], []));
    assert.equal(status, 200);
    assert.deepEqual(body.data, []);
  } finally {
    await server.stop();
  }
});

test("the sample messages are a messages file the reader's query filters", async () => {
  const fixture = makeFixture();
  const file = path.join(fixture.root, "samples.json");
  writeFileSync(file, JSON.stringify(sampleMessages()));
  const server = await startServer(["--messages", file]);
  try {
    const { body } = await messages(server.base, readerQuery(["en-en", "es-es", "fr-fr"], [11]));
    const ids = (/** @type {string} */ language) =>
      body.data
        .filter((/** @type {any} */ m) => m.web_translation === language)
        .map((/** @type {any} */ m) => m.id);
    assert.equal(ids("en").length, 119, "120 English ones but the one left out");
    assert.deepEqual(ids("fr"), [1, 2]);
    assert.deepEqual(ids("de"), [], "German goes only to readers that have it");
    assert.ok(!body.data.some((/** @type {any} */ m) => m.id === 40 || m.id === 41));
  } finally {
    await server.stop();
    fixture.cleanup();
  }
});
