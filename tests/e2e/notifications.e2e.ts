// Notifications as a new user meets them, against the local content service with its sample
// messages: the bell and its count, the panel, reading, deleting, reading everything, a restart,
// the interface language, a failing service and hostile content.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { after, before, describe } from "node:test";

import { sampleMessages } from "../../tools/content-server/samples/messages.mjs";
import { launchApp, removeHome, type RunningApp } from "./support/app";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import {
  clickWhenShown,
  expectHash,
  localStorageItem,
  text,
} from "./support/page-texts";
import { makeStandInOpener } from "./support/stand-in-opener";
import { eventually, scenario } from "./support/scenario";

interface Stored {
  id: number;
  content: string | null;
  web_translation: string;
  read_at?: string | null;
  deleted_at?: string | null;
}

const STORE = "NOTIFICATIONS";
const FAILURE = "Erreur lors du chargement des notifications :";

describe("notifications, as a new user", () => {
  let app: RunningApp | undefined;
  let content: ContentService;
  let home = "";
  const opener = makeStandInOpener();
  const samples = sampleMessages() as unknown as (Stored & {
    updated_at: string;
  })[];

  const launch = (reuse?: string) =>
    launchApp({
      home: reuse,
      env: {
        TOLMAR_CONTENT_API: content.url,
        PATH: opener.path,
        XDG_DATA_DIRS: opener.dataDirs,
      },
    });

  const browser = () => app!.browser;

  const stored = async (): Promise<Stored[]> =>
    JSON.parse((await localStorageItem(browser(), STORE)) ?? "[]") as Stored[];

  /** The queries of the service's access log for notifications, in order, with their status. */
  const notificationRequests = () =>
    content.server
      .output()
      .split("\n")
      .map((line) => /"GET \/api\/auth\/messages\?([^"]*)" (\d+)/.exec(line))
      .filter((m): m is RegExpExecArray => m !== null)
      .map((m) => ({ query: new URLSearchParams(m[1]), status: Number(m[2]) }));

  const bellSelector = (code: string) =>
    `header button[aria-label^="${text(code, "notification.notifications")} ("]`;

  const bellState = (code: string) =>
    browser().execute((selector: string) => {
      const bell = document.querySelector(selector);
      return {
        label: bell?.getAttribute("aria-label") ?? null,
        badge:
          bell?.querySelector('[data-testid="notification-badge"]')
            ?.textContent ?? null,
      };
    }, bellSelector(code));

  const expectBell = (code: string, unread: number, badge: string | null) =>
    eventually(
      () => bellState(code),
      (s) =>
        s.label ===
          `${text(code, "notification.notifications")} (${unread} ${text(code, "notification.unread")})` &&
        s.badge === badge,
      `expected the bell to show ${unread} unread (badge ${badge})`,
      20000,
    );

  const panelOpen = () =>
    browser().execute(
      () =>
        document.querySelector(
          '[data-testid="notification-row"], [role="tablist"]',
        ) !== null,
    );

  const openPanel = async (code: string) => {
    if (!(await panelOpen()))
      await clickWhenShown(browser(), bellSelector(code), "the bell");
    await eventually(panelOpen, (o) => o, "expected the panel to open");
  };

  /** The rows shown: their preview text, hover text, weight and icons' hover texts. */
  const rows = () =>
    browser().execute(() =>
      [...document.querySelectorAll('[data-testid="notification-row"]')].map(
        (row) => {
          const preview = row.firstElementChild as HTMLElement;
          return {
            text: preview.textContent ?? "",
            title: preview.getAttribute("title") ?? "",
            html: preview.innerHTML,
            bold: Number(getComputedStyle(preview).fontWeight) >= 700,
            date: row.querySelector("time")?.textContent ?? "",
            tools: [...row.querySelectorAll("button")].map(
              (b) => b.getAttribute("title") ?? "",
            ),
          };
        },
      ),
    );

  const rowTexts = async () => (await rows()).map((r) => r.text);

  /** Presses the tool `tool` of the row whose text starts with `start`. */
  const pressInRow = (start: string, tool: string) =>
    clickWhenShown(
      browser(),
      `//li[@data-testid="notification-row"][div[1][starts-with(normalize-space(.), "${start}")]]//button[@title="${tool}"]`,
      `the ${tool} button of the row "${start}"`,
    );

  const panelSearch = '[role="dialog"] input[type="search"]';

  const chooseTab = (label: string) =>
    clickWhenShown(
      browser(),
      `//div[@role="tablist"]/button[starts-with(normalize-space(.), "${label}")]`,
      `the tab ${label}`,
    );

  const pressDialogButton = (label: string) =>
    clickWhenShown(
      browser(),
      `//div[@role="dialog"]//button[normalize-space(.)="${label}"]`,
      `the dialog's ${label} button`,
    );

  const dialogClosed = () =>
    eventually(
      () =>
        browser().execute(
          () => document.querySelector('[role="dialog"]') === null,
        ),
      (closed) => closed,
      "expected the dialog to close",
    );

  const ran = () =>
    browser().execute(
      () =>
        (window as { __notificationRan?: string }).__notificationRan ?? null,
    );

  const chooseLanguage = async (code: string, name: string) => {
    await clickWhenShown(
      browser(),
      `button[aria-label="${text(code, "home.lng")}"]`,
      "the language menu's button",
    );
    await clickWhenShown(
      browser(),
      `//div[@role="dialog"]//li/button[span[text()="${name}"]]`,
      `the row of ${name} in the language menu`,
    );
  };

  before(async () => {
    content = await startContentService({ messages: samples });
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
    "the bell counts the 120 unread English messages as 99+, and the refresh asks for the installed languages",
    () => app,
    async () => {
      await clickWhenShown(
        browser(),
        'button[aria-label="English"]',
        "the English flag",
      );
      await expectHash(
        browser(),
        "#/sermons",
        "expected the frame on #/sermons",
      );
      await expectBell("en", 120, "99+");

      const [first, ...more] = notificationRequests();
      assert.equal(more.length, 0, "expected one refresh at the first start");
      assert.equal(first!.status, 200);
      assert.deepEqual(first!.query.getAll("langs[]").slice(-1), ["common"]);
      assert.deepEqual(
        first!.query.getAll("langs[]").slice(0, -1).sort(),
        ["en-en", "es-es", "fr-fr", "pt-pt"],
        "expected one langs[] per installed language",
      );
      assert.deepEqual(first!.query.getAll("ids_not_in[]"), []);
      assert.deepEqual(
        [...first!.query.keys()].filter((k) => k !== "langs[]"),
        ["type", "is_active", "per_page"],
      );
      assert.equal(first!.query.get("type"), "server");
      assert.equal(first!.query.get("is_active"), "true");
      assert.equal(first!.query.get("per_page"), "1000");

      const ids = (await stored()).map((r) => r.id);
      for (const id of [1, 2, 10, 11, 12, 13, 20, 21, 100, 215])
        assert.ok(ids.includes(id), `expected message ${id} in the store`);
      for (const id of [30, 40, 41])
        assert.ok(!ids.includes(id), `expected message ${id} not delivered`);
    },
  );

  scenario(
    "the panel lists the English messages: first 50 characters, bold while unread, French dates, no image",
    () => app,
    async () => {
      await openPanel("en");
      const tabs = await browser().execute(() =>
        [...document.querySelectorAll('[role="tab"]')].map((t) => [
          t.textContent,
          t.getAttribute("aria-selected"),
        ]),
      );
      assert.deepEqual(tabs, [
        ["All", "true"],
        ["Unread120", "false"],
        ["Deleted", "false"],
      ]);
      const shown = await eventually(
        rows,
        (r) => r.length === 119,
        "expected 119 rows (one has no content)",
      );
      const welcome = shown.find((r) => r.text.startsWith("Welcome!"))!;
      assert.equal(
        welcome.text,
        "Welcome! A new recording of The Light is ready to...",
      );
      assert.ok(welcome.bold, "expected an unread row in bold");
      assert.match(
        welcome.title,
        /^Welcome! A new recording of The Light is ready to download, with its full text\. ?Enjoy\.$/,
      );
      assert.match(welcome.date, /^10 mai 2026(,| à) \d\d:00$/);
      assert.deepEqual(welcome.tools, ["See", "Mark as read", "deleted"]);
      assert.ok(
        !shown.some((r) => r.html.includes("<img")),
        "expected no image in a row",
      );
      const meeting = shown.find((r) => r.text.startsWith("Our meeting"))!;
      assert.equal(
        meeting.text,
        "Our meeting in 2026: see https://prophettolmar.org/news/assembly...",
        "expected the address kept whole",
      );
      const notice = shown.find((r) => r.text.startsWith("Security notice"))!;
      assert.equal(notice.text, "Security notice for every reader.");
      assert.equal(
        await ran(),
        null,
        "expected the row's script and handler not to run",
      );
    },
  );

  scenario(
    "See shows a message without running its script; one with an address opens it on Confirm",
    () => app,
    async () => {
      await openPanel("en");
      await pressInRow("Security notice", "See");
      const dialog = await eventually(
        () =>
          browser().execute(
            () => document.querySelector('[role="dialog"]')?.innerHTML ?? "",
          ),
        (html) => html.includes("Security notice"),
        "expected the message in a dialog",
      );
      assert.ok(!/<img|<script|onerror/i.test(dialog), dialog);
      await new Promise((r) => setTimeout(r, 300));
      assert.equal(
        await ran(),
        null,
        "expected the alert's script and handler not to run",
      );
      await pressDialogButton("Close");
      await dialogClosed();
      await expectBell("en", 119, "99+");

      await openPanel("en");
      await pressInRow("Our meeting", "See");
      await pressDialogButton("Confirm");
      await eventually(
        async () => opener.calls(),
        (calls) => calls.includes("https://prophettolmar.org/news/assembly"),
        "expected the message's address handed to the desktop",
      );
      await expectBell("en", 118, "99+");
      const marked = (await stored())
        .filter((r) => r.read_at)
        .map((r) => r.id)
        .sort();
      assert.deepEqual(marked, [11, 12]);
    },
  );

  scenario(
    "deleting a message after the confirmation moves it to the deleted tab; the search narrows the list",
    () => app,
    async () => {
      await openPanel("en");
      await pressInRow("Welcome!", "deleted");
      await pressDialogButton("Confirm");
      await dialogClosed();
      await openPanel("en");
      await eventually(
        rowTexts,
        (t) => !t.some((x) => x.startsWith("Welcome!")),
        "expected it gone from All",
      );
      await chooseTab("Deleted");
      await eventually(
        rowTexts,
        (t) => t.length === 1 && t[0]!.startsWith("Welcome!"),
        "expected it in Deleted",
      );
      assert.deepEqual((await rows())[0]!.tools, ["See"]);

      await chooseTab("All");
      await browser().$(panelSearch).setValue("daily verse 11");
      await eventually(
        rowTexts,
        (t) => t.length === 8 && t.every((x) => x.startsWith("Daily verse 11")),
        "expected the eight daily verses 11 and 110-116",
      );
      await browser().$(panelSearch).click();
      await browser().keys(["Control", "a"]);
      await browser().keys("Backspace");
      await eventually(
        rows,
        (r) => r.length === 118,
        "expected the full list again",
      );
      await browser().keys("Escape");
    },
  );

  scenario(
    "after a restart the refresh leaves out what was read or deleted, and the service's new copy of an unread message replaces it",
    () => app,
    async () => {
      const changed = samples.map((m) =>
        m.id === 100
          ? {
              ...m,
              content: "<p>Corrected verse</p>",
              updated_at: "2026-06-01T08:00:00.000Z",
            }
          : m,
      );
      content.writeMessages(changed);
      await app!.close();
      app = await launch(home);
      const second = await eventually(
        async () => notificationRequests()[1],
        (r) => r !== undefined,
        "expected a refresh after the restart",
        20000,
      );
      assert.deepEqual(second!.query.getAll("ids_not_in[]").sort(), [
        "10",
        "11",
        "12",
      ]);
      const record = await eventually(
        async () => (await stored()).find((r) => r.id === 100),
        (r) => r?.content === "<p>Corrected verse</p>",
        "expected the new copy of message 100 in the store",
      );
      assert.equal(record!.read_at ?? null, null);
      const unread = (await stored()).filter(
        (r) => !r.read_at && !r.deleted_at,
      );
      assert.equal(unread[0]!.id, 100, "expected the newest activity first");
    },
  );

  scenario(
    "Read all after the confirmation clears the badge and marks the other languages too",
    () => app,
    async () => {
      await clickWhenShown(
        browser(),
        'button[aria-label="English"]',
        "the English flag",
      );
      await expectBell("en", 117, "99+");
      await openPanel("en");
      await clickWhenShown(
        browser(),
        "//button[normalize-space(.)='Read all']",
        "Read all",
      );
      await pressDialogButton("Confirm");
      await dialogClosed();
      await expectBell("en", 0, null);
      const after = await stored();
      for (const id of [1, 2, 20, 21, 13, 100])
        assert.ok(
          after.find((r) => r.id === id)?.read_at,
          `expected message ${id} read`,
        );
      const deleted = after.find((r) => r.id === 10)!;
      assert.equal(
        deleted.read_at ?? null,
        null,
        "a deleted message is not marked read by Read all",
      );
    },
  );

  scenario(
    "in French the panel lists the French messages",
    () => app,
    async () => {
      await chooseLanguage("en", "Français");
      await expectBell("fr", 0, null);
      await openPanel("fr");
      const tabs = await browser().execute(() =>
        [...document.querySelectorAll('[role="tab"]')].map(
          (t) => t.textContent,
        ),
      );
      assert.deepEqual(tabs, ["Tout", "Non lu", "Supprimée"]);
      const texts = await eventually(
        rowTexts,
        (t) => t.length === 2,
        "expected the two French messages",
      );
      assert.deepEqual(texts, [
        "Bienvenue dans l'application. Retrouvez les prédic...",
        "Nouvelle prédication disponible : https://prophettolmar.org/predications/42",
      ]);
      await browser().keys("Escape");
    },
  );

  scenario(
    "with the service answering 500 the store stays as it was and the console says why",
    () => app,
    async () => {
      const before = await localStorageItem(browser(), STORE);
      const asked = notificationRequests().length;
      content.writeMessages("{ not json");
      await chooseLanguage("fr", "English");
      await expectBell("en", 0, null);
      await eventually(
        async () => notificationRequests().slice(asked),
        (r) => r.some((x) => x.status === 500),
        "expected the refresh to meet the failing service",
      );
      const output = await eventually(
        async () => app!.output(),
        (out) => out.includes(FAILURE),
        "expected the failure in the console",
      );
      const line = output.split("\n").find((l) => l.includes(FAILURE));
      assert.match(line!, /HTTP error 500/);
      assert.equal(await localStorageItem(browser(), STORE), before);
    },
  );
});
