// Start-up as a new user: provisioning, window geometry, the loader page; then a second start.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import { after, describe } from "node:test";

import { launchApp, removeHome, type RunningApp } from "./support/app";
import { artifactsDir } from "./support/paths";
import { eventually, scenario } from "./support/scenario";

const databases = [
  "fr/vigil9q4x_fr.db",
  "en/vigil9q4x_en.db",
  "es/vigil9q4x_es.db",
  "pt/vigil9q4x_pt.db",
  "common/common.db",
];

describe("start-up at 1920 × 1080 with an empty home", () => {
  let app: RunningApp | undefined;
  let home = "";
  after(async () => {
    await app?.close();
    removeHome(home);
  });

  scenario(
    "provisions the five databases and says so",
    () => app,
    async () => {
      app = await launchApp({ screen: { width: 1920, height: 1080 } });
      home = app.home;
      const out = app.output();
      for (const line of [
        "🆕 App run for the first time",
        "✅ Databases migrated successfully!",
        "should run migration: true",
      ])
        assert.ok(
          out.includes(line),
          `expected the line "${line}" in:\n${out}`,
        );
      for (const db of databases) {
        const tables = execFileSync("sqlite3", [
          path.join(app.dataDir, db),
          ".tables",
        ]).toString();
        assert.match(
          tables,
          /image_sermons/,
          `${db} opens with sqlite3 and has its tables`,
        );
      }
      assert.equal(
        readFileSync(path.join(app.dataDir, "version.txt"), "utf8"),
        "1.1.3",
      );
    },
  );

  scenario(
    "sizes the window to 90 % of the monitor, centred",
    () => app,
    async () => {
      const rect = await app!.browser.getWindowRect();
      assert.deepEqual(rect, { x: 96, y: 54, width: 1728, height: 972 });
    },
  );

  scenario(
    "shows the loader page, then the application",
    () => app,
    async () => {
      const title = await app!.browser.getTitle();
      assert.equal(title, "Zevozad Tolmar");
      mkdirSync(artifactsDir, { recursive: true });
      await app!.browser.saveScreenshot(
        path.join(artifactsDir, "startup-1920x1080.png"),
      );
      const loader = await app!.browser.execute(() => {
        const img = document.querySelector(
          'img[alt="Logo PTOLMAR"]',
        ) as HTMLImageElement | null;
        return img
          ? {
              src: img.getAttribute("src"),
              loaded: img.complete && img.naturalWidth > 0,
            }
          : null;
      });
      const root = await eventually(
        () =>
          app!.browser.execute(
            () => document.getElementById("root")?.childElementCount ?? 0,
          ),
        (n) => n > 0,
        "the application renders into #root",
      );
      assert.ok(root > 0);
      // Either the static loader or the splash's copy of it is on screen at first.
      if (loader) assert.match(loader.src ?? "", /images\/loader\.svg$/);
    },
  );

  scenario(
    "a second start copies nothing",
    () => app,
    async () => {
      const before = databases.map(
        (db) => statSync(path.join(app!.dataDir, db)).ino,
      );
      await app!.close();
      app = await launchApp({ home });
      const out = app.output();
      assert.ok(
        out.includes("🔁 App started normally (no migration needed)"),
        out,
      );
      assert.ok(out.includes("should run migration: false"), out);
      assert.ok(!out.includes("should run migration: true"), out);
      const afterInodes = databases.map(
        (db) => statSync(path.join(app!.dataDir, db)).ino,
      );
      assert.deepEqual(afterInodes, before, "the databases are the same files");
    },
  );
});

describe("start-up at 1366 × 768", () => {
  let app: RunningApp | undefined;
  after(async () => {
    await app?.close();
    if (app) removeHome(app.home);
  });

  scenario(
    "the window is 1229 × 691 at (68, 38)",
    () => app,
    async () => {
      app = await launchApp({ screen: { width: 1366, height: 768 } });
      const rect = await app.browser.getWindowRect();
      assert.deepEqual(rect, { x: 68, y: 38, width: 1229, height: 691 });
    },
  );
});
