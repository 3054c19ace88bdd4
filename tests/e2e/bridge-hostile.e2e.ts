// The bridge against what a page, a network database or a user's folders may hand it: text that
// is not UTF-8, bodies of every kind from any script, paths in any script, and navigations that
// would take the window away. The home and Downloads folders have non-Latin names throughout.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import {
  copyFileSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
} from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, describe } from "node:test";

import { launchApp, type RunningApp } from "./support/app";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import {
  byteCall,
  checksum,
  hostAnswers,
  patternChecksum,
  writeAndReadBack,
} from "./support/page-bridge";
import { clickWhenShown, expectTexts, text } from "./support/page-texts";
import { eventually, scenario } from "./support/scenario";
import { makeStandInOpener } from "./support/stand-in-opener";

/**
 * A request to the loopback upload address from outside the page, as any local program could. A
 * body waits for the server's "100 Continue", so `bodySent` tells whether the server read it.
 */
function rawRequest(
  url: string,
  method: string,
  headers: Record<string, string>,
  body?: Buffer,
): Promise<{
  status: number;
  headers: http.IncomingHttpHeaders;
  bodySent: boolean;
}> {
  return new Promise((resolve, reject) => {
    let bodySent = false;
    const request = http.request(
      url,
      {
        method,
        agent: false, // a connection of its own: a refused body is never read
        headers: body
          ? {
              ...headers,
              Expect: "100-continue",
              "Content-Length": String(body.length),
            }
          : headers,
      },
      (response) => {
        response.resume();
        response.on("end", () =>
          resolve({
            status: response.statusCode ?? 0,
            headers: response.headers,
            bodySent,
          }),
        );
      },
    );
    request.on("error", reject);
    if (body) {
      request.on("continue", () => {
        bodySent = true;
        request.end(body);
      });
      request.flushHeaders();
    } else request.end();
  });
}

describe("the bridge against hostile input, under a home with non-Latin names", () => {
  let app: RunningApp | undefined;
  let content: ContentService;
  const opener = makeStandInOpener();
  const root = mkdtempSync(path.join(os.tmpdir(), "tolmar-e2e-home-"));
  const home = path.join(root, "Дом 家 Σπίτι");
  const downloads = path.join(home, "Загрузки");

  before(async () => {
    mkdirSync(home);
    content = await startContentService();
    app = await launchApp({
      home,
      downloadsDir: downloads,
      env: {
        TOLMAR_CONTENT_API: content.url,
        PATH: opener.path,
        XDG_DATA_DIRS: opener.dataDirs,
      },
    });
  });
  after(async () => {
    await app?.close();
    await content?.stop();
    rmSync(root, { recursive: true, force: true });
    rmSync(opener.bin, { recursive: true, force: true });
  });

  scenario(
    "text that is not UTF-8 reaches the page with replacement characters, and the host lives on",
    () => app,
    async () => {
      // A database as the network may deliver it: a column name and a value with a lone 0xFF.
      const db = path.join(app!.dataDir, "raw/raw.db");
      mkdirSync(path.dirname(db), { recursive: true });
      execFileSync("sqlite3", [db], {
        input: Buffer.concat([
          Buffer.from('CREATE TABLE t("n'),
          Buffer.from([0xff]),
          Buffer.from(
            "m\" TEXT UNIQUE); INSERT INTO t VALUES (CAST(X'41FF42' AS TEXT));\n",
          ),
        ]),
      });
      // A file name in Latin-1 and a text file that is not UTF-8, under the Downloads folder.
      const folder = path.join(downloads, "latin1");
      mkdirSync(folder, { recursive: true });
      writeFileSync(
        Buffer.concat([
          Buffer.from(`${folder}/caf`),
          Buffer.from([0xe9, 0x2e, 0x74]),
        ]),
        "x",
      );
      const handle = `sqlite:${db}`;
      await app!.invoke("plugin:sql|load", { db: handle });
      const replaced = "\uFFFD";

      const rows = await app!.invokeText("plugin:sql|select", {
        db: handle,
        query: "SELECT * FROM t",
        values: [],
      });
      assert.equal(rows, `[{"n${replaced}m":"A${replaced}B"}]`, "sql|select");
      const listing = await app!.invoke<{ name: string }[]>(
        "plugin:fs|read_dir",
        {
          path: "latin1",
          options: { baseDir: "Download" },
        },
      );
      assert.deepEqual(
        listing.map((e) => e.name),
        [`caf${replaced}.t`],
        "fs|read_dir",
      );
      // The same answer as JSON over the byte channel.
      const overBytes = await byteCall(app!.browser, "plugin:fs|read_dir", {
        path: "latin1",
        options: { baseDir: "Download" },
      });
      assert.equal(overBytes.status, 200, overBytes.text);
      assert.match(overBytes.text, new RegExp(`"caf${replaced}\\.t"`));
      // An error text that quotes the database's own bytes.
      await assert.rejects(
        app!.invoke("plugin:sql|execute", {
          db: handle,
          query: "INSERT INTO t SELECT * FROM t",
          values: [],
        }),
        new RegExp(`UNIQUE constraint failed: t\\.n${replaced}m`),
      );
      await hostAnswers(app!, "the host answers after text that is not UTF-8");
    },
  );

  scenario(
    "Blob, File and form bodies sent by any page script cannot crash the host",
    () => app,
    async () => {
      mkdirSync(path.join(app!.dataDir, "hostile"), { recursive: true });
      // Sent straight to ipc://, the way a foreign script in the page could.
      const outcomes = (await app!.browser.executeAsync(
        (done: (r: unknown) => void) => {
          const w = window as unknown as {
            __TOLMAR_BRIDGE_TOKEN__: string;
            __TOLMAR_SETTINGS__: { uploadBase?: string };
          };
          const bytes = new Uint8Array([1, 2, 3, 250, 251]);
          const bodies: Record<string, () => BodyInit> = {
            blob: () => new Blob([bytes]),
            typedBlob: () =>
              new Blob([bytes], { type: "application/octet-stream" }),
            file: () => new File([bytes], "x.bin"),
            slicedBlob: () => new Blob([bytes, bytes]).slice(2, 7),
            form: () => {
              const form = new FormData();
              form.append("file", new File([bytes], "x.bin"));
              return form;
            },
          };
          const send = (url: string, name: string, body: BodyInit) =>
            fetch(url, {
              method: "POST",
              headers: {
                // Plain ASCII without "%": the same text encoded or not.
                "X-Ipc-Args": JSON.stringify({
                  path: `hostile/${name}.bin`,
                  options: { baseDir: "AppData" },
                }),
                "X-Ipc-Token": w.__TOLMAR_BRIDGE_TOKEN__,
              },
              body,
            }).then(
              async (r) => ({ status: r.status, text: await r.text() }),
              (e) => ({ status: -1, text: String(e) }),
            );
          (async () => {
            const ipc: Record<string, unknown> = {};
            for (const [name, make] of Object.entries(bodies))
              ipc[name] = await send(
                "ipc://localhost/plugin:fs|write_file",
                name,
                make(),
              );
            const upload: Record<string, unknown> = {};
            for (const name of ["blob", "file"])
              upload[name] = await send(
                `${w.__TOLMAR_SETTINGS__.uploadBase}${encodeURIComponent("plugin:fs|write_file")}`,
                `uploaded-${name}`,
                bodies[name]!(),
              );
            return { ipc, upload };
          })().then(done, (e) => done({ failure: String(e) }));
        },
      )) as {
        ipc: Record<string, { status: number; text: string }>;
        upload: Record<string, { status: number; text: string }>;
        failure?: string;
      };
      assert.equal(outcomes.failure, undefined, outcomes.failure);
      for (const [name, outcome] of Object.entries(outcomes.ipc)) {
        assert.equal(outcome.status, 400, `${name} to ipc://: ${outcome.text}`);
        assert.match(
          outcome.text,
          /upload/,
          `${name} to ipc:// says where bytes go`,
        );
        assert.ok(
          !existsSync(path.join(app!.dataDir, `hostile/${name}.bin`)),
          `${name} to ipc:// wrote nothing`,
        );
      }
      // The upload address reads any body the web view sends, Blobs and Files included.
      for (const [name, outcome] of Object.entries(outcomes.upload)) {
        assert.equal(
          outcome.status,
          200,
          `${name} to the upload address: ${outcome.text}`,
        );
        assert.deepEqual(
          [
            ...readFileSync(
              path.join(app!.dataDir, `hostile/uploaded-${name}.bin`),
            ),
          ],
          [1, 2, 3, 250, 251],
          `${name} uploaded`,
        );
      }
      await hostAnswers(app!, "the host answers after every body");
    },
  );

  scenario(
    "the upload address answers only the page: other origins and callers without the token are refused unread",
    () => app,
    async () => {
      const uploadBase = await app!.browser.execute(
        () =>
          (window as unknown as { __TOLMAR_SETTINGS__: { uploadBase: string } })
            .__TOLMAR_SETTINGS__.uploadBase,
      );
      assert.match(uploadBase, /^http:\/\/127\.0\.0\.1:\d+\/upload\/$/);
      const url = `${uploadBase}${encodeURIComponent("plugin:fs|write_file")}`;
      const token = await app!.browser.execute(
        () =>
          (window as unknown as { __TOLMAR_BRIDGE_TOKEN__: string })
            .__TOLMAR_BRIDGE_TOKEN__,
      );
      const args = encodeURIComponent(
        JSON.stringify({
          path: "outside.bin",
          options: { baseDir: "AppData" },
        }),
      );
      const cases: [string, string, Record<string, string>, number][] = [
        [
          "no origin",
          "POST",
          { "X-Ipc-Args": args, "X-Ipc-Token": token },
          403,
        ],
        [
          "another origin",
          "POST",
          {
            Origin: "http://127.0.0.1:1",
            "X-Ipc-Args": args,
            "X-Ipc-Token": token,
          },
          403,
        ],
        [
          "no token",
          "POST",
          { Origin: "app://localhost", "X-Ipc-Args": args },
          403,
        ],
        [
          "a wrong token",
          "POST",
          { Origin: "app://localhost", "X-Ipc-Args": args, "X-Ipc-Token": "0" },
          403,
        ],
        [
          "another method",
          "PUT",
          {
            Origin: "app://localhost",
            "X-Ipc-Args": args,
            "X-Ipc-Token": token,
          },
          405,
        ],
      ];
      for (const [what, method, headers, status] of cases) {
        const answer = await rawRequest(
          url,
          method,
          headers,
          Buffer.alloc(4096, 7),
        );
        assert.deepEqual(
          { status: answer.status, bodySent: answer.bodySent },
          { status, bodySent: false },
          what,
        );
      }
      assert.ok(
        !existsSync(path.join(app!.dataDir, "outside.bin")),
        "nothing written",
      );
      const preflight = await rawRequest(url, "OPTIONS", {
        Origin: "app://localhost",
        "Access-Control-Request-Method": "POST",
        "Access-Control-Request-Headers": "x-ipc-args,x-ipc-token",
      });
      assert.equal(preflight.status, 204);
      assert.equal(
        preflight.headers["access-control-allow-origin"],
        "app://localhost",
      );
      const foreignPreflight = await rawRequest(url, "OPTIONS", {
        Origin: "http://127.0.0.1:1",
        "Access-Control-Request-Method": "POST",
      });
      assert.equal(foreignPreflight.status, 403);
      assert.equal(
        foreignPreflight.headers["access-control-allow-origin"],
        undefined,
      );
    },
  );

  scenario(
    "byte calls carry Cyrillic, Greek and Chinese paths both ways",
    () => app,
    async () => {
      const size = 1048576 + 3;
      const args = {
        path: "下载/Ελληνικά файл 50% + 1.bin",
        options: { baseDir: "Download" },
      };
      await app!.invoke("plugin:fs|mkdir", {
        path: "下载",
        options: { baseDir: "Download", recursive: true },
      });
      const { written, read } = await writeAndReadBack(
        app!.browser,
        args,
        size,
      );
      assert.equal(written.status, 200, written.text);
      assert.equal(
        statSync(path.join(downloads, "下载/Ελληνικά файл 50% + 1.bin")).size,
        size,
        "the file lies under its own name",
      );
      assert.deepEqual(
        { status: read.status, size: read.size, checksum: read.checksum },
        { status: 200, size, checksum: patternChecksum(size) },
        read.text,
      );

      // A picture from a database in a folder with such a name, itself under such a home.
      const db = path.join(app!.dataDir, "Загрузки 下载/vigil9q4x_fr.db");
      mkdirSync(path.dirname(db), { recursive: true });
      copyFileSync(path.join(app!.dataDir, "fr/vigil9q4x_fr.db"), db);
      const hex = execFileSync("sqlite3", [
        db,
        "SELECT hex(file) FROM image_sermons WHERE name='tl-9'",
      ])
        .toString()
        .trim();
      const stored = Uint8Array.from(Buffer.from(hex, "hex"));
      const picture = await byteCall(app!.browser, "fetch_blob", {
        dbPath: db,
        name: "tl-9",
      });
      assert.deepEqual(
        {
          status: picture.status,
          size: picture.size,
          checksum: picture.checksum,
        },
        { status: 200, size: stored.length, checksum: checksum(stored) },
        picture.text,
      );
    },
  );

  scenario(
    "a content database fetched through the interface is uploaded under the non-Latin home",
    () => app,
    async () => {
      const browser = app!.browser;
      const common = path.join(app!.dataDir, "common/common.db");
      rmSync(common);
      await browser.execute(() => (window.location.hash = "#/landing"));
      await clickWhenShown(
        browser,
        'button[aria-label="English"]',
        "the English flag",
      );
      await eventually(
        async () => existsSync(common),
        (v) => v,
        "expected the common database back on disk",
      );
      assert.match(
        execFileSync("sqlite3", [common, ".tables"]).toString(),
        /langues/,
        "expected a complete database, with its tables",
      );
    },
  );

  scenario(
    "a link click goes to the desktop and the page stays; no script sends the window away",
    () => app,
    async () => {
      const browser = app!.browser;
      await browser.execute(() => (window.location.hash = "#/landing"));
      const links: [string, string, string][] = [
        ["e2e-same", "https://example.org/elsewhere?x=1", ""],
        ["e2e-blank", "https://example.org/new-window", "_blank"],
      ];
      for (const [id, href, target] of links) {
        await browser.execute(
          (i: string, h: string, t: string) => {
            const a = document.createElement("a");
            a.id = i;
            a.href = h;
            a.target = t;
            a.textContent = i;
            a.setAttribute(
              "style",
              "position:fixed;top:8px;left:8px;z-index:2147483647;background:#fff;padding:12px",
            );
            document.body.append(a);
          },
          id,
          href,
          target,
        );
        await (await browser.$(`#${id}`)).click();
        await eventually(
          async () => opener.calls(),
          (calls) => calls.split("\n").includes(href),
          `expected the desktop asked to open ${href}`,
        );
        await browser.execute(
          (i: string) => document.getElementById(i)?.remove(),
          id,
        );
        assert.match(
          await browser.getUrl(),
          /^app:\/\/localhost\//,
          `after ${id}`,
        );
      }

      // Scripts, without a click: an embed address and a web address.
      for (const address of [
        "https://www.youtube.com/embed/e2e-video",
        "https://example.org/by-script",
      ]) {
        await browser.execute(
          (a: string) => (window.location.href = a),
          address,
        );
        // Nothing should happen; watch for a while that nothing does.
        const seen: string[] = [];
        const until = Date.now() + 3000;
        while (Date.now() < until) {
          seen.push(await browser.execute(() => window.location.href));
          await new Promise((r) => setTimeout(r, 200));
        }
        assert.deepEqual(
          seen.filter((u) => !u.startsWith("app://localhost/")),
          [],
          `after location.href = ${address}`,
        );
        assert.ok(
          !opener.calls().split("\n").includes(address),
          `a script's ${address} is not handed to the desktop`,
        );
      }
      await expectTexts(
        browser,
        [text("en", "home.choose_langue")],
        "the landing page, still on screen",
      );
      await hostAnswers(app!, "the bridge still answers the page");
    },
  );
});
