// The frame as a new user meets it: the landing page, the language menu with its downloads,
// deletions and update badge, the downloads menu, and the theme across a restart.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe } from "node:test";

import { makeStandInOpener } from "./support/stand-in-opener";
import { launchApp, removeHome, type RunningApp } from "./support/app";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import {
  clickWhenShown,
  expectHash,
  expectTexts,
  landingFlags,
  localStorageItem,
  navigationKeys,
  text,
  waitForElement,
} from "./support/page-texts";
import { putHistoryRecords } from "./support/download-history";
import { eventually, scenario } from "./support/scenario";

// The sample common database's active languages with a catalogue: the four installed at first
// start in the preferred order, then the others in the table's own order.
const menuAtFirstStart = [
  ...landingFlags,
  "Deutsch",
  "Italiano",
  "Nederlands",
  "Polski",
  "Русский",
  "Română",
  "Türkçe",
  "日本語",
  "Bahasa Indonesia",
  "Norsk",
  "தமிழ்",
  "繁體中文",
];

describe("the frame, as a new user", () => {
  let app: RunningApp | undefined;
  let content: ContentService;
  let home = "";
  const opener = makeStandInOpener();

  const launch = (reuse?: string) =>
    launchApp({
      home: reuse,
      env: {
        TOLMAR_CONTENT_API: content.url,
        PATH: opener.path,
      },
    });

  const menuNames = () =>
    app!.browser.execute(() =>
      [...document.querySelectorAll('[role="dialog"] li span')].map(
        (s) => s.textContent ?? "",
      ),
    );

  const openLanguageMenu = async (code: string) => {
    const open = await app!.browser.execute(
      () =>
        document.querySelector('[role="dialog"] input[type="search"]') !== null,
    );
    if (!open)
      await clickWhenShown(
        app!.browser,
        `button[aria-label="${text(code, "home.lng")}"]`,
        "the language menu's button",
      );
    await eventually(
      menuNames,
      (n) => n.length > 0,
      "expected the language menu's list",
    );
  };

  const chooseInMenu = async (code: string, name: string) => {
    await openLanguageMenu(code);
    await clickWhenShown(
      app!.browser,
      `//div[@role="dialog"]//li/button[span[text()="${name}"]]`,
      `the row of ${name} in the language menu`,
    );
  };

  const requests = (fragment: string, end = "") =>
    content.server
      .output()
      .split("\n")
      .filter((l) => l.includes(fragment) && l.endsWith(end)).length;

  before(async () => {
    content = await startContentService();
    app = await launch();
    home = app.home;
  });
  after(async () => {
    await app?.close();
    await content?.stop();
    removeHome(home);
    rmSync(opener.bin, { recursive: true, force: true });
  });

  scenario(
    "the landing page greets a new user in English, without the frame",
    () => app,
    async () => {
      const browser = app!.browser;
      await expectHash(
        browser,
        "#/landing",
        "expected the first screen to be #/landing",
      );
      await expectTexts(
        browser,
        [
          `${text("en", "home.title")} v1.1.3`,
          "Click on your language (Flag)",
          "Miracles and healings",
          "To send this App to everyone you love",
          "1Cor 2:4, 1Cor 4:20",
        ],
        "the English landing page",
      );
      const flags = await browser.execute(() =>
        [...document.querySelectorAll("section ul li button")].map((b) =>
          b.getAttribute("aria-label"),
        ),
      );
      assert.deepEqual(
        flags,
        landingFlags,
        "expected the eight landing flags in order",
      );
      assert.equal(
        await browser.execute(() =>
          document.querySelector("aside, nav[aria-label]"),
        ),
        null,
        "expected neither sidebar nor header on the landing page",
      );
    },
  );

  scenario(
    "the French flag shows the frame in French on /sermons",
    () => app,
    async () => {
      const browser = app!.browser;
      await clickWhenShown(
        browser,
        'button[aria-label="Français"]',
        "the French flag",
      );
      await expectHash(
        browser,
        "#/sermons",
        "expected the French flag to lead to #/sermons",
      );
      await expectTexts(
        browser,
        navigationKeys.map((k) => text("fr", k)),
        "the frame in French",
      );
      const stored = JSON.parse(
        (await localStorageItem(browser, "defauttLangue")) ?? "{}",
      );
      assert.equal(
        stored.lang,
        "fr-fr",
        "expected the choice stored for the next run",
      );
    },
  );

  scenario(
    "the language menu lists the languages, downloads German with a progress dialog, chooses and deletes it",
    () => app,
    async () => {
      const browser = app!.browser;
      const german = path.join(app!.dataDir, "de/vigil9q4x_de.db");
      await openLanguageMenu("fr");
      assert.deepEqual(
        await menuNames(),
        menuAtFirstStart,
        "expected the menu's languages in order",
      );
      assert.ok(!existsSync(german), "German is not installed at first");

      await clickWhenShown(
        browser,
        `button[aria-label="${text("fr", "button.download")} Deutsch"]`,
        "the download button of Deutsch",
      );
      await expectTexts(
        browser,
        [text("fr", "download.langue_is_downloaded"), "100%"],
        "the language download dialog at the end",
      );
      assert.equal(
        await browser
          .$('[role="dialog"] [role="progressbar"]')
          .getAttribute("aria-valuenow"),
        "100",
        "expected the dialog's progress bar full",
      );
      assert.equal(
        requests('"GET /api/de-de/download-url'),
        1,
        content.server.output(),
      );
      assert.equal(requests('"GET /db/de-de?'), 1, content.server.output());
      // A language not shipped comes from the storage host the signed address names, another
      // host than the content service's.
      assert.equal(
        requests('"GET /db/de-de?'),
        requests('"GET /db/de-de?', " via storage"),
        content.server.output(),
      );
      assert.match(
        execFileSync("sqlite3", [german, ".tables"]).toString(),
        /sermons/,
        "expected the German database on disk, complete",
      );
      await browser
        .$(`//button[text()="${text("fr", "button.close")}"]`)
        .click();

      await chooseInMenu("fr", "Deutsch");
      await expectTexts(
        browser,
        navigationKeys.map((k) => text("de", k)),
        "the frame in German",
      );
      const stored = JSON.parse(
        (await localStorageItem(browser, "defauttLangue")) ?? "{}",
      );
      assert.equal(stored.lang, "de-de");

      await openLanguageMenu("de");
      // Named in the language in force: German now.
      await clickWhenShown(
        browser,
        `button[aria-label="${text("de", "button.delete_language").replace("{{language}}", "Deutsch")}"]`,
        "the delete button of Deutsch",
      );
      await eventually(
        async () => existsSync(german),
        (present) => !present,
        "expected the German database file removed",
      );
      await waitForElement(
        browser,
        `button[aria-label="${text("de", "button.download")} Deutsch"]`,
        "Deutsch offered for download again after the deletion",
        { state: "present", ms: 5000 },
      );
      await chooseInMenu("de", "Français");
      await expectTexts(
        browser,
        navigationKeys.map((k) => text("fr", k)),
        "the frame in French again",
      );
    },
  );

  scenario(
    "a newer release on the content service shows the update button and badge; updating clears them",
    () => app,
    async () => {
      const browser = app!.browser;
      // The service reads release dates from its copy of the common database.
      execFileSync("sqlite3", [
        path.join(content.dataDir, "common/common.db"),
        "UPDATE langue_last_updateds SET updated_at='2026-12-10T10:00:00Z' WHERE langue='en-en'",
      ]);
      // Changing the language runs the update check again.
      await chooseInMenu("fr", "English");
      await expectTexts(
        browser,
        navigationKeys.map((k) => text("en", k)),
        "the frame in English",
      );
      await eventually(
        async () =>
          JSON.parse(
            (await localStorageItem(browser, "languesAvailableUpdates")) ??
              "[]",
          ),
        (records: { langue: string; updated_at: string }[]) =>
          records.some(
            (r) =>
              r.langue === "en-en" && r.updated_at === "2026-12-10T10:00:00Z",
          ),
        "expected the check to store the newer English release",
      );
      await browser.keys("Escape");
      await openLanguageMenu("en");
      await waitForElement(
        browser,
        'button[aria-label="Update English"]',
        'the update button "Update English" in the menu',
        { state: "present", ms: 5000 },
      );
      const waiting = JSON.parse(
        (await localStorageItem(browser, "totalLanguesToUpdate")) ?? "[]",
      );
      assert.ok(
        waiting.includes("en-en"),
        `expected en-en waiting, not ${JSON.stringify(waiting)}`,
      );
      const badge = await eventually(
        () =>
          browser
            .$('[data-testid="language-update-badge"]')
            .getText()
            .catch(() => ""),
        (t) => t !== "",
        "expected the red badge on the language menu's button",
      );
      assert.equal(
        badge,
        String(waiting.length),
        "expected the badge to count the waiting languages",
      );

      const before = requests('"GET /db/en-en?');
      await clickWhenShown(
        browser,
        'button[aria-label="Update English"]',
        "the update button",
      );
      await expectTexts(
        browser,
        [text("en", "download.langue_is_downloaded")],
        "the update dialog at the end",
      );
      assert.equal(
        requests('"GET /db/en-en?') - before,
        1,
        "expected one download of the English database",
      );
      await browser.$('//button[text()="Close"]').click();
      await eventually(
        () => browser.$('[data-testid="language-update-badge"]').isExisting(),
        (shown) => !shown,
        "expected the badge gone once English is updated",
      );
      const applied = JSON.parse(
        (await localStorageItem(browser, "languesLastUpdates")) ?? "[]",
      );
      assert.ok(
        applied.some(
          (r: { langue: string; updated_at: string }) =>
            r.langue === "en-en" && r.updated_at === "2026-12-10T10:00:00Z",
        ),
        `expected the new English release recorded as applied: ${JSON.stringify(applied)}`,
      );
    },
  );

  scenario(
    "the downloads menu shows progress, opens a document with the desktop's application and removes entries after confirmation",
    () => app,
    async () => {
      const browser = app!.browser;
      // A document fetched from the content service by the host into its offline place.
      const pdf = Buffer.from(
        "%PDF-1.4\n% e2e\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n",
      );
      writeFileSync(path.join(content.filesDir, "Plan.pdf"), pdf);
      const pdfDir = path.join(
        app!.downloadsDir,
        "Aurenttolmar/Others/en/en/pdf",
      );
      mkdirSync(pdfDir, { recursive: true });
      const pdfPath = path.join(pdfDir, "Planpdf.pdf");
      const done = await app!.invoke<{ status: string }>("download_audio", {
        id: "5",
        url: `${content.url}/files/Plan.pdf`,
        fileFullPath: pdfPath,
      });
      assert.equal(done.status, "Completed");
      // No screen of this build places a download control yet, so the history holds what a
      // finished document download and an unfinished sermon download leave there.
      await putHistoryRecords(app!.dataDir, [
        {
          fileName: "Sermon_77",
          fileOriginalName: "Sermon 77",
          url: `${content.url}/files/sermon-77.mp3`,
          lng: "en-en",
          folder: "Sermons",
          progress: 40,
          downloadedSize: 1.2,
          totalSize: 3,
          status: "downloading",
          modelId: 77,
        },
        {
          fileName: "Planpdf",
          fileOriginalName: "Plan.pdf",
          url: `${content.url}/files/Plan.pdf`,
          lng: "en-en",
          folder: "Others",
          progress: 100,
          downloadedSize: 0,
          totalSize: 0,
          status: "completed",
          modelId: 5,
        },
      ]);
      const badge = await eventually(
        () =>
          browser
            .$('[data-testid="downloads-badge"]')
            .getText()
            .catch(() => ""),
        (t) => t !== "",
        "expected the downloads badge within a second of the history changing",
      );
      assert.equal(badge, "1", "expected one unfinished download counted");

      const openDownloads = () =>
        clickWhenShown(
          browser,
          'button[aria-label="Download"]',
          "the downloads menu's button",
        );
      await openDownloads();
      await expectTexts(
        browser,
        ["Sermon 77", "40%", "1.2M / 3M", "Plan.pdf"],
        "the downloads menu",
      );

      await clickWhenShown(
        browser,
        'button[aria-label="Open"]',
        "the open button of Plan.pdf",
      );
      await eventually(
        async () => opener.calls(),
        (t) => t === `${pdfPath}\n`,
        "expected the desktop opener called with the document's path",
      );

      const confirm = async () => {
        await expectTexts(
          browser,
          [text("en", "button.confirm_action")],
          "the confirmation",
        );
        await browser.$('//button[text()="Confirm"]').click();
      };
      const history = async () =>
        (
          JSON.parse(
            (await localStorageItem(browser, "download_history")) ?? "[]",
          ) as { fileName: string }[]
        ).map((r) => r.fileName);

      await openDownloads();
      await clickWhenShown(
        browser,
        'button[aria-label="Remove"]',
        "the remove button of Plan.pdf",
      );
      await confirm();
      await eventually(
        history,
        (h) => h.join() === "Sermon_77",
        "expected Plan.pdf gone from the history",
      );
      assert.ok(
        existsSync(pdfPath),
        "expected the document itself kept on disk",
      );

      await openDownloads();
      await clickWhenShown(
        browser,
        'button[aria-label="Cancel"]',
        "the cancel button of Sermon 77",
      );
      await confirm();
      await eventually(
        history,
        (h) => h.length === 0,
        "expected the cancelled download gone from the history",
      );
      await eventually(
        () => browser.$('[data-testid="downloads-badge"]').isExisting(),
        (shown) => !shown,
        "expected the downloads badge gone",
      );
    },
  );

  scenario(
    "the dark theme survives a restart",
    () => app,
    async () => {
      const browser = app!.browser;
      const isDark = () =>
        app!.browser.execute(() =>
          document.documentElement.classList.contains("dark"),
        );
      assert.equal(await isDark(), false, "expected the light theme at first");
      await clickWhenShown(
        browser,
        'button[aria-label="Toggle theme"]',
        "the theme toggle",
      );
      await eventually(
        isDark,
        (d) => d,
        "expected the dark theme after the toggle",
      );
      assert.equal(await localStorageItem(browser, "theme"), "dark");

      await app!.close();
      app = await launch(home);
      await eventually(
        isDark,
        (d) => d,
        "expected the dark theme after the restart",
      );
    },
  );
});
