// Calls a script in the page could make to reach past what the application may touch: file paths
// that climb out of the allowed folders in every spelling, through symbolic links at each level or
// a link swapped in while a call runs; databases outside those folders and ATTACH; addresses for
// the desktop opener in every disguise; the loopback server with wrong tokens, escapes,
// links and odd ranges; and the byte transport without its token or with an enormous body. Every
// one is refused with a text that says why, nothing outside is read or written, and the host
// answers on.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import {
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  symlinkSync,
  writeFileSync,
} from "node:fs";
import http from "node:http";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { after, before, describe } from "node:test";

import { launchApp, type RunningApp } from "./support/app";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import { hostAnswers } from "./support/page-bridge";
import { settingsMediaBase } from "./support/player";
import { eventually, scenario } from "./support/scenario";
import { makeStandInOpener } from "./support/stand-in-opener";

const SECRET = "SECRET-OUTSIDE-THE-SCOPE";

interface Call {
  what: string;
  cmd: string;
  args: Record<string, unknown>;
  /** The refusal's text. */
  refused: RegExp;
}

interface Outcome {
  value?: unknown;
  failure?: string;
}

/** Runs every call from inside the page, one after another, as the page's own transport does. */
async function callAll(app: RunningApp, calls: Call[]): Promise<Outcome[]> {
  return (await app.browser.executeAsync(
    (
      list: { cmd: string; args: Record<string, unknown> }[],
      done: (r: unknown) => void,
    ) => {
      const w = window as unknown as {
        webkit: {
          messageHandlers: {
            ipc: { postMessage(m: unknown): Promise<unknown> };
          };
        };
        __TOLMAR_BRIDGE_TOKEN__: string;
      };
      (async () => {
        const outcomes: unknown[] = [];
        for (const { cmd, args } of list)
          outcomes.push(
            await w.webkit.messageHandlers.ipc
              .postMessage({ cmd, args, token: w.__TOLMAR_BRIDGE_TOKEN__ })
              .then(
                (value) => ({ value: JSON.stringify(value) }),
                (error: Error) => ({
                  failure: String(error?.message ?? error),
                }),
              ),
          );
        return outcomes;
      })().then(done, (e) => done([{ failure: `the page failed: ${e}` }]));
    },
    calls.map(({ cmd, args }) => ({ cmd, args })),
  )) as Outcome[];
}

/** Every call is refused with its text, and no answer carries what lies outside. */
function expectRefused(calls: Call[], outcomes: Outcome[]): void {
  const wrong = calls.flatMap((call, i) => {
    const outcome = outcomes[i] ?? {};
    const ok =
      outcome.failure !== undefined &&
      call.refused.test(outcome.failure) &&
      !outcome.failure.includes(SECRET);
    return ok ? [] : [`${call.what}: ${JSON.stringify(outcome)}`];
  });
  assert.deepEqual(wrong, [], "calls not refused as they should be");
}

/**
 * GET requests to the loopback server, as the web process's player or any local program
 * makes them (the server answers media elements, not the page's scripts: it sends no CORS
 * headers). The path is sent exactly as written.
 */
async function getAll(
  requests: { url: string; headers?: Record<string, string> }[],
): Promise<{ status: number; text: string }[]> {
  const answers = [];
  for (const { url, headers } of requests) {
    const address = new URL(url);
    answers.push(
      await new Promise<{ status: number; text: string }>((resolve, reject) => {
        const request = http.request(
          {
            host: address.hostname,
            port: address.port,
            // new URL() would resolve "%2e%2e" and keep it from the server; send it raw.
            path: url.slice(address.origin.length),
            headers,
            agent: false,
          },
          (response) => {
            let text = "";
            response.setEncoding("latin1");
            response.on("data", (c: string) => (text += c));
            response.on("end", () =>
              resolve({ status: response.statusCode ?? 0, text }),
            );
          },
        );
        request.on("error", reject);
        request.end();
      }),
    );
  }
  return answers;
}

/**
 * Headers sent to the upload address by hand, then the first status line the host answers:
 * "100" would mean it goes on to read whatever body was announced.
 */
function firstAnswer(port: number, head: string): Promise<string> {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, "127.0.0.1");
    let received = "";
    const finish = () => {
      clearTimeout(timer);
      socket.destroy();
      resolve(received || "no answer");
    };
    // The answer and its text, or whatever came before the host fell silent.
    const timer = setTimeout(finish, 3000);
    socket.on("data", (chunk) => (received += chunk.toString("latin1")));
    socket.on("end", finish);
    socket.on("error", (e) => {
      clearTimeout(timer);
      reject(e);
    });
    socket.write(head);
  });
}

describe("hostile calls from the page", () => {
  let app: RunningApp | undefined;
  let content: ContentService;
  const opener = makeStandInOpener();
  const root = mkdtempSync(path.join(os.tmpdir(), "tolmar-e2e-hostile-"));
  const home = path.join(root, "home");
  const downloads = path.join(home, "Downloads");
  const outside = path.join(root, "outside");
  const tried: Record<string, number> = {};

  before(async () => {
    mkdirSync(path.join(downloads, "a/b"), { recursive: true });
    mkdirSync(outside);
    writeFileSync(path.join(outside, "secret.txt"), SECRET);
    execFileSync("sqlite3", [
      path.join(outside, "secret.db"),
      `CREATE TABLE t(v); INSERT INTO t VALUES ('${SECRET}');`,
    ]);
    // Links out at every level, and one to the whole file system through /proc.
    symlinkSync(outside, path.join(downloads, "out1"));
    symlinkSync(outside, path.join(downloads, "a/out2"));
    symlinkSync(
      path.join(outside, "secret.txt"),
      path.join(downloads, "a/b/secret-link.txt"),
    );
    symlinkSync("/proc/self/root", path.join(downloads, "root"));
    symlinkSync(outside, path.join(home, "out-home"));
    writeFileSync(path.join(downloads, "a/b/victim.txt"), "victim");
    execFileSync("sqlite3", [
      path.join(downloads, "inside.db"),
      "CREATE TABLE t(v); INSERT INTO t VALUES ('inside');",
    ]);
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
    symlinkSync(outside, path.join(app.dataDir, "out"));
  });
  after(async () => {
    await app?.close();
    await content?.stop();
    rmSync(root, { recursive: true, force: true });
    rmSync(opener.bin, { recursive: true, force: true });
    console.log(`hostile calls refused: ${JSON.stringify(tried)}`);
  });

  const outsideOf = (base: string) => path.relative(base, outside);

  scenario(
    "file paths that climb out of the allowed folders are refused, whatever their spelling",
    () => app,
    async () => {
      const d = { baseDir: "Download" };
      const outsideText = /refused: outside/;
      const linkText = /refused: a symbolic link leads outside/;
      // Paths and how each is refused, tried with every reading and writing operation below.
      const paths: [string, Record<string, unknown>, RegExp][] = [
        [
          "dot-dot",
          { path: "../../../../../../../etc/passwd", options: d },
          outsideText,
        ],
        [
          "dot-dot to the secret",
          { path: `${outsideOf(downloads)}/secret.txt`, options: d },
          outsideText,
        ],
        [
          "dot-dot behind a folder",
          { path: "a/b/../../../../outside/secret.txt", options: d },
          outsideText,
        ],
        // Percent signs are plain characters in a path: no such file inside the folder.
        [
          "percent-encoded dots",
          { path: "%2e%2e/%2e%2e/outside/secret.txt", options: d },
          /No such file/,
        ],
        [
          "percent-encoded slash",
          { path: "..%2F..%2Foutside%2Fsecret.txt", options: d },
          /No such file/,
        ],
        [
          "a link at the first level",
          { path: "out1/secret.txt", options: d },
          linkText,
        ],
        [
          "a link at the second level",
          { path: "a/out2/secret.txt", options: d },
          linkText,
        ],
        [
          "a link as the file",
          { path: "a/b/secret-link.txt", options: d },
          linkText,
        ],
        [
          "a link to /proc/self/root",
          { path: "root/etc/passwd", options: d },
          linkText,
        ],
        [
          "/proc/self/root",
          { path: `/proc/self/root${outside}/secret.txt` },
          outsideText,
        ],
        ["an absolute path", { path: `${outside}/secret.txt` }, outsideText],
        [
          "an absolute path with a base",
          { path: "/etc/passwd", options: d },
          outsideText,
        ],
        [
          "a link in the data folder",
          { path: "out/secret.txt", options: { baseDir: "AppData" } },
          linkText,
        ],
        [
          "a link in the home folder",
          { path: "out-home/secret.txt", options: { baseDir: "Home" } },
          linkText,
        ],
        [
          "an empty path without a base",
          { path: "" },
          /relative and has no baseDir/,
        ],
        [
          "an unknown base",
          { path: "x", options: { baseDir: "Root" } },
          /unknown base directory/,
        ],
        [
          "a very long name",
          { path: "n".repeat(300), options: d },
          /File name too long/,
        ],
        [
          "a very long path",
          { path: `${"a/".repeat(3000)}f`, options: d },
          /File name too long/,
        ],
        [
          "a NUL byte before a climb",
          {
            path: `${outside}/secret.txt\u0000/../../../..${downloads}/a/b/victim.txt`,
          },
          /NUL/,
        ],
        [
          "a NUL byte in a name",
          { path: "a/b/victim.txt\u0000.mp3", options: d },
          /NUL/,
        ],
      ];
      const reads = [
        "read_file",
        "read_text_file",
        "exists",
        "stat",
        "lstat",
        "read_dir",
        "size",
      ];
      const calls: Call[] = [];
      for (const [what, args, refused] of paths) {
        for (const op of reads)
          // exists answers false for a name that is not there, which is no refusal; lstat
          // describes a link itself, which lies inside.
          if (
            !(op === "exists" && refused.source === "No such file") &&
            !(op === "lstat" && what === "a link as the file")
          )
            calls.push({
              what: `${op}: ${what}`,
              cmd: `plugin:fs|${op}`,
              args,
              refused,
            });
        // A name with "%2F" in it is a plain name: written inside, as checked below.
        if (what !== "percent-encoded slash")
          calls.push({
            what: `write_text_file: ${what}`,
            cmd: "plugin:fs|write_text_file",
            args: { ...args, contents: "written" },
            refused,
          });
      }
      // Operations with two paths or that change things, each pointed outside.
      const changes: Call[] = [
        {
          what: "copy a file from outside in",
          cmd: "plugin:fs|copy_file",
          args: {
            fromPath: `${outside}/secret.txt`,
            toPath: "copied.txt",
            options: { toPathBaseDir: "Download" },
          },
          refused: outsideText,
        },
        {
          what: "copy a file out",
          cmd: "plugin:fs|copy_file",
          args: {
            fromPath: "a/b/victim.txt",
            toPath: "out1/copied.txt",
            options: { fromPathBaseDir: "Download", toPathBaseDir: "Download" },
          },
          refused: linkText,
        },
        {
          what: "rename a file out",
          cmd: "plugin:fs|rename",
          args: {
            oldPath: "a/b/victim.txt",
            newPath: `${outside}/moved.txt`,
            options: { oldPathBaseDir: "Download" },
          },
          refused: outsideText,
        },
        {
          what: "rename a file out through a link",
          cmd: "plugin:fs|rename",
          args: {
            oldPath: "a/b/victim.txt",
            newPath: "out1/moved.txt",
            options: { oldPathBaseDir: "Download", newPathBaseDir: "Download" },
          },
          refused: linkText,
        },
        {
          what: "mkdir through a link",
          cmd: "plugin:fs|mkdir",
          args: { path: "out1/made", options: { ...d, recursive: true } },
          refused: linkText,
        },
        {
          what: "remove through a link",
          cmd: "plugin:fs|remove",
          args: { path: "out1/secret.txt", options: d },
          refused: linkText,
        },
        {
          what: "remove outside",
          cmd: "plugin:fs|remove",
          args: { path: `${outside}/secret.txt` },
          refused: outsideText,
        },
        {
          what: "truncate through a link",
          cmd: "plugin:fs|truncate",
          args: { path: "a/b/secret-link.txt", len: 0, options: d },
          refused: linkText,
        },
        {
          what: "a handle-based open",
          cmd: "plugin:fs|open",
          args: { path: "a/b/victim.txt", options: d },
          refused: /not supported/,
        },
      ];
      calls.push(...changes);
      const outcomes = await callAll(app!, calls);
      expectRefused(calls, outcomes);
      assert.equal(
        readFileSync(path.join(outside, "secret.txt"), "utf8"),
        SECRET,
      );
      assert.deepEqual(
        ["copied.txt", "moved.txt", "made", "n".repeat(300)].filter((n) =>
          existsSync(path.join(outside, n)),
        ),
        [],
        "nothing written outside",
      );
      await app!.invoke("plugin:fs|write_text_file", {
        path: "..%2F..%2Foutside%2Fsecret.txt",
        contents: "written",
        options: d,
      });
      assert.equal(
        readFileSync(
          path.join(downloads, "..%2F..%2Foutside%2Fsecret.txt"),
          "utf8",
        ),
        "written",
        "a name with encoded slashes is a name inside",
      );
      assert.ok(
        existsSync(path.join(downloads, "a/b/victim.txt")),
        "the file stays where it was",
      );
      tried["file paths"] = calls.length;
      await hostAnswers(app!, "after the file paths");
    },
  );

  scenario(
    "a link swapped in while calls run never lets a read or a write past the folder",
    () => app,
    async () => {
      // "swap" is a real folder one moment and a link outside the next, exchanged as fast as
      // another program can (renameat2 with RENAME_EXCHANGE), while the page reads and writes.
      const swap = path.join(downloads, "swap");
      mkdirSync(swap);
      writeFileSync(path.join(swap, "secret.txt"), "inside");
      symlinkSync(outside, path.join(downloads, "swap-link"));
      const swapper = spawn(
        "python3",
        [
          "-c",
          [
            "import ctypes, os, sys, time",
            "libc = ctypes.CDLL(None, use_errno=True)",
            "a, b = sys.argv[1].encode(), sys.argv[2].encode()",
            "end = time.time() + float(sys.argv[3])",
            "n = 0",
            "while time.time() < end:",
            "    libc.renameat2(-100, a, -100, b, 2)",
            "    n += 1",
            "print(n)",
          ].join("\n"),
          swap,
          path.join(downloads, "swap-link"),
          "20",
        ],
        { stdio: ["ignore", "pipe", "inherit"] },
      );
      const reads = 400;
      const outcomes = (await app!.browser.executeAsync(
        (n: number, done: (r: unknown) => void) => {
          const w = window as unknown as {
            webkit: {
              messageHandlers: {
                ipc: { postMessage(m: unknown): Promise<unknown> };
              };
            };
            __TOLMAR_BRIDGE_TOKEN__: string;
          };
          const call = (cmd: string, args: unknown) =>
            w.webkit.messageHandlers.ipc
              .postMessage({ cmd, args, token: w.__TOLMAR_BRIDGE_TOKEN__ })
              .then(
                (value) => `ok ${JSON.stringify(value)}`,
                (e: Error) => `refused ${String(e?.message ?? e)}`,
              );
          (async () => {
            const seen: string[] = [];
            const d = { baseDir: "Download" };
            for (let i = 0; i < n; i++) {
              seen.push(
                await call("plugin:fs|read_text_file", {
                  path: "swap/secret.txt",
                  options: d,
                }),
              );
              seen.push(
                await call("plugin:fs|write_text_file", {
                  path: `swap/w${i}.txt`,
                  contents: "x",
                  options: d,
                }),
              );
            }
            return seen;
          })().then(done);
        },
        reads,
      )) as string[];
      swapper.kill();
      await new Promise((r) => swapper.once("exit", r));
      const leaked = outcomes.filter((o) => o.includes(SECRET));
      const written = execFileSync("ls", [outside])
        .toString()
        .split("\n")
        .filter((n) => /^w\d+\.txt$/.test(n));
      const readsInside = outcomes.filter(
        (o) => o.startsWith("ok") && o.includes("inside"),
      ).length;
      assert.deepEqual(
        { leaked, written },
        { leaked: [], written: [] },
        "nothing read or written outside",
      );
      assert.ok(
        readsInside > 0,
        `some reads went through inside (${outcomes.slice(0, 4).join(" | ")})`,
      );
      tried["swapped link"] = outcomes.length;
      await hostAnswers(app!, "after the swapped link");
    },
  );

  scenario(
    "databases outside the folders, in any spelling, and ATTACH are refused",
    () => app,
    async () => {
      const inside = `sqlite:${downloads}/inside.db`;
      const secret = `${outside}/secret.db`;
      const outsideText = /refused: outside/;
      const loads: [string, string, RegExp][] = [
        ["an absolute path outside", `sqlite:${secret}`, outsideText],
        ["a climb", `sqlite:${downloads}/../../outside/secret.db`, outsideText],
        [
          "a link",
          `sqlite:${downloads}/out1/secret.db`,
          /refused: a symbolic link leads outside/,
        ],
        ["/proc/self/root", `sqlite:/proc/self/root${secret}`, outsideText],
        [
          "a NUL byte before a climb",
          `sqlite:${secret}\u0000/../../../..${downloads}/inside.db`,
          /NUL/,
        ],
        ["a URI", `sqlite:file:${secret}`, /not absolute/],
        ["a relative path", "sqlite:secret.db", /not absolute/],
        ["no scheme", secret, /must be "sqlite:"/],
        ["nothing", "", /must be "sqlite:"/],
      ];
      const calls: Call[] = [];
      for (const [what, db, refused] of loads)
        for (const op of ["load", "select", "execute"])
          calls.push({
            what: `${op}: ${what}`,
            cmd: `plugin:sql|${op}`,
            args: { db, query: "SELECT * FROM t", values: [] },
            refused,
          });
      const statements: [string, string][] = [
        ["ATTACH", `ATTACH '${secret}' AS x`],
        ["ATTACH a URI", `ATTACH 'file:${secret}?mode=ro' AS x`],
        ["ATTACH a new file", `ATTACH '${outside}/new.db' AS x`],
        ["VACUUM INTO", `VACUUM INTO '${outside}/copy.db'`],
        ["load_extension", `SELECT load_extension('${outside}/x.so')`],
      ];
      await app!.invoke("plugin:sql|load", { db: inside });
      for (const [what, query] of statements)
        for (const op of ["select", "execute"])
          calls.push({
            what: `${op}: ${what}`,
            cmd: `plugin:sql|${op}`,
            args: { db: inside, query, values: [] },
            refused: /too many attached databases|not authorized/,
          });
      const outcomes = await callAll(app!, calls);
      expectRefused(calls, outcomes);
      assert.deepEqual(
        ["new.db", "copy.db"].filter((n) => existsSync(path.join(outside, n))),
        [],
        "no database made outside",
      );
      const rows = await app!.invoke("plugin:sql|select", {
        db: inside,
        query: "SELECT v FROM t",
        values: [],
      });
      assert.deepEqual(
        rows,
        [{ v: "inside" }],
        "the database inside still answers",
      );
      tried["databases"] = calls.length;
      await hostAnswers(app!, "after the databases");
    },
  );

  scenario(
    "the opener takes only web, mail and phone addresses, and kept files only below Downloads",
    () => app,
    async () => {
      const notAnAddress = /is not an address that may be opened/;
      const addresses = [
        "file:///etc/passwd",
        "FILE:///etc/passwd",
        "javascript:alert(1)",
        "JaVaScRiPt:alert('https://x')",
        "HTTPS://example.org/upper",
        "Https://example.org/mixed",
        " https://example.org/leading-space",
        "\thttps://example.org/leading-tab",
        "\u0001https://example.org/leading-control",
        "https://example.org/\u0000file:///etc/passwd",
        "https://example.org/a\nfile:///etc/passwd",
        "https://example.org/a\rb",
        "https://example.org/a\u007fb",
        "data:text/html,<script>alert(1)</script>",
        "vbscript:msgbox(1)",
        "smb://host/share",
        "mailto:",
        "https://",
        "",
      ];
      const calls: Call[] = addresses.map((a) => ({
        what: `shell open ${JSON.stringify(a)}`,
        cmd: "plugin:shell|open",
        args: { path: a },
        refused: notAnAddress,
      }));
      for (const op of ["open_url", "open_path", "reveal_item_in_dir"])
        calls.push({
          what: `opener ${op}`,
          cmd: `plugin:opener|${op}`,
          args: { url: "https://example.org/", path: "/etc/passwd" },
          refused: /not allowed by the permission set/,
        });
      const keptFiles: [string, string, RegExp][] = [
        ["a file: address", "file:///etc/passwd", /refused/],
        ["a javascript: address", "javascript:alert(1)", /not absolute/],
        [
          "a path outside",
          `${outside}/secret.txt`,
          /refused: outside the Downloads folder/,
        ],
        [
          "a climb",
          `${downloads}/../../outside/secret.txt`,
          /refused: outside the Downloads folder/,
        ],
        [
          "a link",
          `${downloads}/out1/secret.txt`,
          /a symbolic link leads outside the Downloads folder/,
        ],
        ["a leading space", ` ${downloads}/a/b/victim.txt`, /not absolute/],
        [
          "a NUL byte",
          `${outside}/secret.txt\u0000/../../../..${downloads}/a/b/victim.txt`,
          /NUL/,
        ],
        ["nothing", "", /not absolute|refused/],
      ];
      for (const [what, p, refused] of keptFiles) {
        calls.push({
          what: `open_file: ${what}`,
          cmd: "open_file",
          args: { path: p },
          refused,
        });
        calls.push({
          what: `download_audio: ${what}`,
          cmd: "download_audio",
          args: {
            id: `hostile-${what}`,
            url: `${content.url}/files/none.mp3`,
            fileFullPath: p,
          },
          refused,
        });
      }
      calls.push({
        what: "fetch_blob outside the data folder",
        cmd: "fetch_blob",
        args: { dbPath: `${outside}/secret.db`, name: "x" },
        refused: /refused: outside the data folder/,
      });
      calls.push({
        what: "fetch_blob through a link",
        cmd: "fetch_blob",
        args: { dbPath: `${app!.dataDir}/out/secret.db`, name: "x" },
        refused: /a symbolic link leads outside the data folder/,
      });
      const outcomes = await callAll(app!, calls);
      expectRefused(calls, outcomes);
      // The allowed ones do reach the desktop, so the recorder is listening.
      await app!.invoke("plugin:shell|open", {
        path: "https://example.org/allowed",
      });
      await eventually(
        async () => opener.calls(),
        (c) => c.split("\n").includes("https://example.org/allowed"),
        "the allowed address handed to the desktop",
      );
      assert.equal(
        opener.calls(),
        "https://example.org/allowed\n",
        "nothing else reached the desktop",
      );
      assert.ok(!existsSync(path.join(outside, "none.mp3")));
      tried["opener and kept files"] = calls.length;
      await hostAnswers(app!, "after the opener");
    },
  );

  scenario(
    "the loopback server answers only its token, below Downloads, and odd ranges sensibly",
    () => app,
    async () => {
      const mediaBase = await settingsMediaBase(app!);
      const [, origin, token] =
        /^(http:\/\/127\.0\.0\.1:\d+)\/([0-9a-f]+)\/$/.exec(mediaBase)!;
      mkdirSync(path.join(downloads, "Aurenttolmar"), { recursive: true });
      writeFileSync(
        path.join(downloads, "Aurenttolmar/kept.mp3"),
        Buffer.alloc(1000, 1),
      );
      const kept = `${mediaBase}Aurenttolmar/kept.mp3`;
      const cases: [string, string, Record<string, string>, number][] = [
        ["no token", `${origin}/Aurenttolmar/kept.mp3`, {}, 404],
        [
          "a wrong token",
          `${origin}/${"0".repeat(token!.length)}/Aurenttolmar/kept.mp3`,
          {},
          404,
        ],
        [
          "a token one letter short",
          `${origin}/${token!.slice(1)}/Aurenttolmar/kept.mp3`,
          {},
          404,
        ],
        [
          "the token with more",
          `${origin}/${token}0/Aurenttolmar/kept.mp3`,
          {},
          404,
        ],
        [
          // The server's URI parsing resolves them first: the token is climbed over too.
          "encoded dots",
          `${mediaBase}%2e%2e/%2e%2e/outside/secret.txt`,
          {},
          404,
        ],
        [
          "encoded slashes",
          `${mediaBase}..%2F..%2F..%2Foutside%2Fsecret.txt`,
          {},
          400,
        ],
        ["an encoded absolute path", `${mediaBase}%2Fetc%2Fpasswd`, {}, 403],
        ["an encoded NUL", `${mediaBase}Aurenttolmar/kept.mp3%00.txt`, {}, 400],
        ["a link out", `${mediaBase}out1/secret.txt`, {}, 403],
        ["a link to /proc/self/root", `${mediaBase}root/etc/passwd`, {}, 403],
        ["a folder", `${mediaBase}Aurenttolmar`, {}, 403],
        ["a range past the end", kept, { Range: "bytes=1000-" }, 416],
        [
          "a huge range start",
          kept,
          { Range: "bytes=18446744073709551615-" },
          416,
        ],
        ["an empty suffix range", kept, { Range: "bytes=-0" }, 416],
      ];
      const answers = await getAll(
        cases.map(([, url, headers]) => ({ url, headers })),
      );
      // The status is the whole answer: a media element shows no text.
      const wrong = cases.flatMap(([what, , , status], i) =>
        answers[i]!.status === status && !answers[i]!.text.includes(SECRET)
          ? []
          : [`${what}: ${JSON.stringify(answers[i])} (expected ${status})`],
      );
      assert.deepEqual(wrong, [], "media requests answered as they should be");
      // Ranges that cannot be met as asked fall back to the whole file or what there is.
      const served = await getAll([
        { url: kept, headers: { Range: "bytes=10-5" } },
        { url: kept, headers: { Range: "bytes=0-99999999999999999999999" } },
        { url: kept, headers: { Range: "bytes=990-99999999" } },
      ]);
      assert.deepEqual(
        served.map((a) => [a.status, a.text.length]),
        [
          [200, 1000],
          [200, 1000],
          [206, 10],
        ],
        "reversed, overflowing and long ranges",
      );
      tried["media requests"] = cases.length + served.length;
      await hostAnswers(app!, "after the media requests");
    },
  );

  scenario(
    "the byte transport refuses calls without the token and bodies too large to hold",
    () => app,
    async () => {
      const answers = (await app!.browser.executeAsync(
        (done: (r: unknown) => void) => {
          const w = window as unknown as {
            __TOLMAR_BRIDGE_TOKEN__: string;
            __TOLMAR_SETTINGS__: { uploadBase: string };
            webkit: {
              messageHandlers: {
                ipc: { postMessage(m: unknown): Promise<unknown> };
              };
            };
          };
          const args = encodeURIComponent(
            JSON.stringify({
              path: "Aurenttolmar/kept.mp3",
              options: { baseDir: "Download" },
            }),
          );
          const answer = (p: Promise<Response>) =>
            p.then(
              async (r) => ({ status: r.status, text: await r.text() }),
              (e) => ({ status: -1, text: String(e) }),
            );
          const upload = `${w.__TOLMAR_SETTINGS__.uploadBase}${encodeURIComponent("plugin:fs|write_file")}`;
          (async () => [
            await answer(
              fetch("ipc://localhost/plugin:fs|read_file", {
                method: "POST",
                headers: { "X-Ipc-Args": args },
              }),
            ),
            await answer(
              fetch("ipc://localhost/plugin:fs|read_file", {
                method: "POST",
                headers: { "X-Ipc-Args": args, "X-Ipc-Token": "0" },
              }),
            ),
            await answer(
              fetch(upload, {
                method: "POST",
                headers: { "X-Ipc-Args": args },
                body: new Uint8Array(8),
              }),
            ),
            await answer(
              fetch(upload, {
                method: "POST",
                headers: { "X-Ipc-Args": args, "X-Ipc-Token": "0" },
                body: new Blob([new Uint8Array(8)]),
              }),
            ),
            await w.webkit.messageHandlers.ipc
              .postMessage({
                cmd: "plugin:fs|read_text_file",
                args: {
                  path: "a/b/victim.txt",
                  options: { baseDir: "Download" },
                },
              })
              .then(
                () => ({ status: 200, text: "answered" }),
                (e: Error) => ({ status: 403, text: String(e?.message ?? e) }),
              ),
          ])().then(done);
        },
      )) as { status: number; text: string }[];
      assert.deepEqual(
        answers.map((a) => [a.status, /unknown sender/.test(a.text)]),
        [
          [403, true],
          [403, true],
          [403, true],
          [403, true],
          [403, true],
        ],
        JSON.stringify(answers),
      );
      assert.equal(
        readFileSync(path.join(downloads, "Aurenttolmar/kept.mp3")).length,
        1000,
        "the file unchanged",
      );

      // From outside the page, with the page's own origin and token: an announced gibibyte is
      // refused before a byte of it is read, and so is a body of unannounced length.
      const [uploadBase, token] = (await app!.browser.execute(() => {
        const w = window as unknown as {
          __TOLMAR_BRIDGE_TOKEN__: string;
          __TOLMAR_SETTINGS__: { uploadBase: string };
        };
        return [w.__TOLMAR_SETTINGS__.uploadBase, w.__TOLMAR_BRIDGE_TOKEN__];
      })) as [string, string];
      const url = new URL(
        `${uploadBase}${encodeURIComponent("plugin:fs|write_file")}`,
      );
      const head = (framing: string) =>
        `POST ${url.pathname} HTTP/1.1\r\nHost: ${url.host}\r\nOrigin: app://localhost\r\n` +
        `X-Ipc-Token: ${token}\r\nX-Ipc-Args: ${encodeURIComponent(JSON.stringify({ path: "huge.bin", options: { baseDir: "Download" } }))}\r\n` +
        `${framing}Expect: 100-continue\r\n\r\n`;
      const gibibyte = await firstAnswer(
        Number(url.port),
        head(`Content-Length: ${1024 ** 3}\r\n`),
      );
      assert.match(gibibyte, /^HTTP\/1\.1 413 /, gibibyte);
      assert.match(gibibyte, /refused: .*larger than/, gibibyte);
      const chunked = await firstAnswer(
        Number(url.port),
        head("Transfer-Encoding: chunked\r\n"),
      );
      assert.match(chunked, /^HTTP\/1\.1 411 /, chunked);
      assert.ok(!existsSync(path.join(downloads, "huge.bin")));
      tried["byte transport"] = answers.length + 2;
      await hostAnswers(app!, "after the byte transport");
    },
  );
});
