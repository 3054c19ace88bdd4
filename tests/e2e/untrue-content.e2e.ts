// Language updates whose content is not what it claims (an HTML error page with status 200, a
// cut file whose length matches, random bytes, a database without the expected tables, text that
// is not UTF-8, a 2 GB length claim), each started from the language menu as a user does. None
// replaces the working database: the dialog says the download failed, never complete, the update
// stays offered, and the French database keeps answering, byte for byte the same.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import {
  existsSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe } from "node:test";

import { launchApp, removeHome, type RunningApp } from "./support/app";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import { recordedEvents, recordEvents } from "./support/page-bridge";
import {
  clickWhenShown,
  expectHash,
  text,
  waitForElement,
} from "./support/page-texts";
import { eventually, scenario } from "./support/scenario";
import {
  startDatabaseDeliveryProxy,
  type DatabaseDeliveryProxy,
} from "./support/slow-database-proxy";
import { sha } from "./support/update-channel";

const fr = (key: string) => text("fr", key);
const FIRST_TITLE = "La lumière qui ne s'éteint pas";

interface Progress {
  file_path: string;
  status: string;
}

describe("language updates that are not what they claim", () => {
  let content: ContentService;
  let proxy: DatabaseDeliveryProxy;
  let app: RunningApp | undefined;
  let scratch: string;

  before(async () => {
    scratch = mkdtempSync(path.join(os.tmpdir(), "tolmar-e2e-untrue-"));
    content = await startContentService({ testFaults: true });
    proxy = await startDatabaseDeliveryProxy(content.url);
    app = await launchApp({ env: { TOLMAR_CONTENT_API: proxy.url } });
  });
  after(async () => {
    await app?.close();
    await proxy?.close();
    await content?.stop();
    if (app) removeHome(app.home);
    rmSync(scratch, { recursive: true, force: true });
  });

  scenario(
    "no bad download replaces the working French database, which keeps answering",
    () => app,
    async () => {
      const browser = app!.browser;
      const french = path.join(app!.dataDir, "fr/vigil9q4x_fr.db");
      const served = path.join(content.dataDir, "fr/vigil9q4x_fr.db");
      const original = readFileSync(served);
      const variant = (name: string, sql: string, from?: string) => {
        const file = path.join(scratch, name);
        if (from) writeFileSync(file, readFileSync(from));
        execFileSync("sqlite3", [file, sql]);
        return readFileSync(file);
      };
      const noTables = variant(
        "no-tables.db",
        "CREATE TABLE sermons (id INTEGER PRIMARY KEY, title TEXT);" +
          "INSERT INTO sermons (title) VALUES ('Nouveau');",
      );
      const badText = variant(
        "bad-text.db",
        "UPDATE verses SET content = CAST(X'C328FF' AS TEXT) WHERE id = (SELECT max(id) FROM verses);",
        served,
      );
      const sound = variant(
        "sound.db",
        "UPDATE sermons SET title = 'Nouvelle lumière' WHERE number = 1;",
        served,
      );
      const cases: {
        name: string;
        params?: Record<string, string>;
        file?: Buffer;
      }[] = [
        { name: "an HTML error page with status 200", params: { html: "1" } },
        {
          name: "a truncated file with a matching length",
          params: { truncate: String(Math.floor(original.length / 2)) },
        },
        { name: "random bytes", params: { garble: "1" } },
        { name: "a database without the expected tables", file: noTables },
        { name: "text columns with invalid UTF-8", file: badText },
        { name: "a 2 GB length claim", params: { claim: String(2 ** 31) } },
      ];

      // Setup: a French release applied long ago, so the menu offers French's update.
      await waitForElement(
        browser,
        'button[aria-label="Français"]',
        "the French flag",
        { ms: 30000 },
      );
      await browser.execute(() =>
        localStorage.setItem(
          "languesLastUpdates",
          JSON.stringify([
            { langue: "fr-fr", updated_at: "2000-01-01T00:00:00Z" },
          ]),
        ),
      );
      await recordEvents(browser);
      await clickWhenShown(
        browser,
        'button[aria-label="Français"]',
        "the French flag",
      );
      await expectHash(browser, "#/sermons", "the French flag opens #/sermons");
      const before = sha(french);
      const titleOfSermon1 = async () => {
        const db = `sqlite:${french}`;
        await app!.invoke("plugin:sql|load", { db });
        const rows = await app!.invoke<{ title: string }[]>(
          "plugin:sql|select",
          {
            db,
            query: "SELECT title FROM sermons WHERE number = 1",
            values: [],
          },
        );
        return rows[0]?.title;
      };
      assert.equal(await titleOfSermon1(), FIRST_TITLE);

      const dialog = () =>
        browser.execute(() => {
          const d = document.querySelector('[role="dialog"]');
          return d
            ? {
                title: d.querySelector("h2")?.textContent ?? "",
                bar: Number(
                  d
                    .querySelector('[role="progressbar"]')
                    ?.getAttribute("aria-valuenow") ?? "-1",
                ),
              }
            : null;
        });
      const endings = async (status: string) =>
        (await recordedEvents<Progress>(browser, "download_progress")).filter(
          (p) => p.file_path === french && p.status === status,
        ).length;
      const updateFrench = `button[aria-label="${fr("home.update_button_message")} Français"]`;
      /** The language menu's update of French, as the user presses it. */
      const pressUpdate = async (why: string) =>
        eventually(
          async () => {
            const button = await browser.$(updateFrench);
            if (await button.isDisplayed()) {
              await button.click();
              return true;
            }
            await browser.$(`button[aria-label="${fr("home.lng")}"]`).click();
            await new Promise((r) => setTimeout(r, 300));
            return false;
          },
          (pressed) => pressed,
          why,
        );

      let refused = 0;
      for (const c of cases) {
        proxy.deliver("fr-fr", c.params ?? {});
        writeFileSync(served, c.file ?? original);
        const failed = await endings("Failed");
        await pressUpdate(`French's update, against ${c.name}`);
        await eventually(
          () => endings("Failed"),
          (n) => n > failed,
          `the host refuses ${c.name}`,
          30000,
        );
        const shown = await dialog();
        // It ends failed, in French, never complete.
        assert.ok(
          shown?.title.startsWith(`${fr("failure.language")} `),
          `${c.name}: the dialog says the download failed (${shown?.title})`,
        );
        assert.ok(
          shown.bar < 100,
          `${c.name}: the bar stops short (${shown.bar})`,
        );
        await browser
          .$(`//div[@role="dialog"]//button[.="${fr("button.close")}"]`)
          .click();
        await eventually(dialog, (d) => d === null, "the dialog closes");
        assert.equal(
          sha(french),
          before,
          `${c.name}: the database is unchanged`,
        );
        assert.ok(!existsSync(french.replace(/\.db$/, ".tmp")), c.name);
        assert.equal(await titleOfSermon1(), FIRST_TITLE, c.name);
        refused += 1;
      }
      assert.equal(await endings("Completed"), 0);
      console.log(
        `# database corpus: tried ${cases.length}, refused ${refused}, replaced 0`,
      );

      // The same road with a sound database does replace it: the refusals above were the
      // content's doing, not the road's.
      proxy.deliver("fr-fr", {});
      writeFileSync(served, sound);
      await pressUpdate("French's update, with a sound database");
      await eventually(
        dialog,
        (d) => d?.title === fr("download.langue_is_downloaded"),
        "the dialog at 100 %",
        30000,
      );
      assert.equal(await titleOfSermon1(), "Nouvelle lumière");
    },
  );
});
