// The user store in the real application: what the page keeps survives a restart, a broken store
// is moved aside and the reader told once, in their language, and what the page wrote just
// before its window closed is in the file once the program has ended.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, describe } from "node:test";

import { launchApp, removeHome, type RunningApp } from "./support/app";
import { text, waitForElement } from "./support/page-texts";
import { pointerClick } from "./support/pointer";
import { programsOf, start, waitForLine } from "./support/processes";
import { eventually, scenario } from "./support/scenario";
import { closeWindowLikeAUser } from "./support/window-close";

const storeDir = (app: RunningApp) => path.join(app.dataDir, "user");

// Another writer holds the file for `seconds`: the store's calls wait for it meanwhile.
const HOLD_THE_FILE = String.raw`
import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=10)
db.execute("BEGIN IMMEDIATE")
print("held", flush=True)
time.sleep(float(sys.argv[2]))
db.execute("COMMIT")
`;

const WRITES = 100;

describe("the user store", () => {
  let app: RunningApp | undefined;
  let home = "";
  after(async () => {
    await app?.close();
    removeHome(home);
  });

  scenario(
    "keeps a setting and a reading place across a restart, with the day's copy",
    () => app,
    async () => {
      app = await launchApp();
      home = app.home;
      await app.invoke("plugin:user|setting_set", {
        key: "player.speed",
        value: 1.5,
      });
      await app.invoke("plugin:user|reading_set", {
        lang: "fr-fr",
        sermon: 12,
        verse: 8,
      });
      await app.close();
      const files = readdirSync(storeDir(app));
      assert.ok(files.includes("user-store.sqlite"), files.join(", "));
      assert.equal(readdirSync(path.join(storeDir(app), "backups")).length, 1);

      app = await launchApp({ home });
      assert.equal(
        await app.invoke("plugin:user|setting_get", { key: "player.speed" }),
        1.5,
      );
      const last = await app.invoke<{ sermon: number; verse: number }>(
        "plugin:user|reading_last",
        { lang: "fr-fr" },
      );
      assert.deepEqual([last.sermon, last.verse], [12, 8]);
      await assert.rejects(
        app.invoke("plugin:user|vacuum", {}),
        /plugin:user\|vacuum not allowed by the permission set/,
      );
      await assert.rejects(
        app.invoke("plugin:user|setting_get", { key: "../../etc" }),
        /argument "key" must be/,
      );
      // Its file is out of the page's file and SQL operations' reach.
      const file = path.join(storeDir(app), "user-store.sqlite");
      await assert.rejects(
        app.invoke("plugin:fs|read_file", { path: file }),
        /the user store's folder is the host's alone/,
      );
      await assert.rejects(
        app.invoke("plugin:sql|load", { db: `sqlite:${file}` }),
        /the user store's folder is the host's alone/,
      );
      await assert.rejects(
        app.invoke("plugin:fs|remove", {
          path: storeDir(app),
          options: { recursive: true },
        }),
        /it would take the user store along/,
      );
      assert.ok(existsSync(file));
    },
  );

  scenario(
    "moves a broken store aside and tells the reader once, in their language",
    () => app,
    async () => {
      await app!.close();
      const broken = "this is not a database, it only lies where one should";
      writeFileSync(path.join(storeDir(app!), "user-store.sqlite"), broken);
      app = await launchApp({ home });
      const notice = text("en", "user_store.moved_aside").split("{{file}}")[0]!;
      const dialog = await waitForElement(
        app.browser,
        '[role="dialog"], [role="alertdialog"]',
        "the notice",
        { ms: 30000 },
      );
      const shown = await dialog.getText();
      assert.ok(shown.includes(notice), shown);
      const aside = /user-store\.corrupt-\d{8}-\d{6}\.sqlite/.exec(shown)?.[0];
      assert.ok(aside, shown);
      assert.equal(
        readFileSync(path.join(storeDir(app), aside), "utf8"),
        broken,
      );
      await pointerClick(
        app.browser,
        `//*[@role="dialog" or @role="alertdialog"]//button[.="${text("en", "button.close")}"]`,
        "Close",
      );
      await waitForElement(
        app.browser,
        '[role="dialog"], [role="alertdialog"]',
        "the notice",
        { state: "gone" },
      );
      // Told once: the host has nothing more to say, now or at the next start.
      assert.deepEqual(await app.invoke("plugin:user|status"), {
        notice: null,
      });
      assert.equal(
        await app.invoke("plugin:user|setting_get", { key: "player.speed" }),
        null,
      );
      await eventually(
        async () => existsSync(path.join(storeDir(app!), "user-store.sqlite")),
        Boolean,
        "a new store",
      );
    },
  );

  scenario(
    "keeps every write the page sent just before its window closed",
    () => app,
    async () => {
      await app?.close();
      app = await launchApp({ home });
      await app.invoke("plugin:user|setting_set", {
        key: "drain.open",
        value: 1,
      });
      const file = path.join(storeDir(app), "user-store.sqlite");
      // The writes pile up behind the other writer, and the window closes while they wait.
      const holder = start("python3", ["-c", HOLD_THE_FILE, file, "3"]);
      await waitForLine(holder, /held/);
      const sent = await app.browser.execute((writes: number) => {
        const w = window as unknown as {
          webkit: {
            messageHandlers: {
              ipc: { postMessage(m: unknown): Promise<unknown> };
            };
          };
          __TOLMAR_BRIDGE_TOKEN__: string;
        };
        const send = (cmd: string, args: Record<string, unknown>) =>
          void w.webkit.messageHandlers.ipc
            .postMessage({ cmd, args, token: w.__TOLMAR_BRIDGE_TOKEN__ })
            .catch(() => undefined);
        for (let i = 0; i < writes; i++) {
          send("plugin:user|setting_set", { key: `drain.k${i}`, value: i });
          send("plugin:user|reading_set", {
            lang: "fr-fr",
            sermon: 1000 + i,
            verse: i + 1,
          });
        }
        return 2 * writes;
      }, WRITES);
      assert.equal(sent, 2 * WRITES);
      assert.equal(closeWindowLikeAUser(app.display.name, "Zevozad Tolmar"), 1);
      await eventually(
        async () => programsOf(home).length,
        (running) => running === 0,
        "the program ends",
        20000,
      );
      await holder.stop();
      const count = (sql: string) =>
        Number(execFileSync("sqlite3", [file, sql]).toString().trim());
      assert.equal(
        count("SELECT count(*) FROM settings WHERE key LIKE 'drain.k%'"),
        WRITES,
      );
      assert.equal(
        count(
          "SELECT count(*) FROM reading WHERE lang = 'fr-fr' AND sermon >= 1000 AND verse = sermon - 999",
        ),
        WRITES,
      );
      assert.doesNotMatch(app.output(), /the user store: \d+ task/);
    },
  );
});
