// Hostile HTML in every place the application shows stored or received markup: the verses of a
// sermon, a hymn's lyrics, the biography, the notifications and the alert that shows one whole.
// Each screen is opened as a user opens it; nothing of the payloads may run, load or stay active,
// the page's content-security policy must have nothing to stop, the text around each payload
// still shows, and the links that survive open only through the desktop's opener.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { rmSync } from "node:fs";
import path from "node:path";
import { after, before, describe } from "node:test";

import { launchApp, removeHome, type RunningApp } from "./support/app";
import type { Browser } from "./support/app";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import {
  allowedLinks,
  formattingTags,
  hostilePayloads,
  marked,
  markers,
} from "./support/hostile-html";
import { clickWhenShown, expectHash, text } from "./support/page-texts";
import { eventually, scenario } from "./support/scenario";
import { makeStandInOpener } from "./support/stand-in-opener";

const en = (key: string) => text("en", key);
const SERMON_ID = 205; // sermon 1 of the English sample database
const HYMN = "Au bord de la source"; // the first hymn of the album shown first
const ALL_PAYLOADS_ID = 9000;
// Addresses a notification may carry; only the first may reach the desktop.
const notificationUrls: [number, string][] = [
  [9001, "https://example.org/from-notification"],
  [9002, "javascript:top.__pwned='notification-url'"],
  [9003, "JaVaScRiPt:top.__pwned='notification-url-case'"],
  [9004, " https://example.org/leading-space"],
  [9005, "\u0001https://example.org/control"],
  [9006, "file:///etc/passwd"],
  [9007, "data:text/html,<script>top.__pwned='notification-data'</script>"],
];

const sql = (text: string) => `'${text.replace(/'/g, "''")}'`;
const everyPayload = () => hostilePayloads.map((_, i) => marked(i)).join("\n");

/** What a container holds that formatting markup must not: tags, attributes, addresses. */
interface Offences {
  found: number;
  offences: string[];
  text: string;
}

function inspect(browser: Browser, selector: string): Promise<Offences> {
  return browser.execute(
    (s: string, tags: string[]) => {
      const allowed = new Set(tags);
      const offences: string[] = [];
      const containers = [...document.querySelectorAll(s)];
      for (const container of containers)
        for (const element of container.querySelectorAll("*")) {
          const name = element.localName;
          if (
            !allowed.has(name) ||
            element.namespaceURI !== "http://www.w3.org/1999/xhtml"
          )
            offences.push(`<${name}>`);
          for (const attribute of element.attributes) {
            const a = attribute.name.toLowerCase();
            const v = attribute.value;
            if (
              a.startsWith("on") ||
              /^(src|srcdoc|action|formaction|form|id|name|target|ping|xlink:href|is)$/.test(
                a,
              )
            )
              offences.push(`<${name} ${a}="${v}">`);
            if (a === "href" && !/^(?:https?:|mailto:|tel:|#)/i.test(v))
              offences.push(`<${name} href="${v}">`);
            if (
              a === "style" &&
              /url\s*\(|image-set|@import|expression|binding/i.test(v)
            )
              offences.push(`<${name} style="${v}">`);
          }
        }
      return {
        found: containers.length,
        offences,
        text: containers.map((c) => c.textContent ?? "").join("\n"),
      };
    },
    selector,
    [...formattingTags],
  );
}

describe("hostile HTML in verses, lyrics, the biography, notifications and alerts", () => {
  let app: RunningApp | undefined;
  let content: ContentService;
  const opener = makeStandInOpener();
  const tried: Record<string, number> = {};

  /** The payloads put into stored or served content, before any screen reads it. */
  const plant = (dataDir: string) => {
    const language = path.join(dataDir, "en/vigil9q4x_en.db");
    const verses = hostilePayloads
      .map(
        (_, i) =>
          `(${SERMON_ID}, ${i + 1}, ${sql(marked(i))}, '[]', '[]', '[]', NULL)`,
      )
      .join(",\n");
    execFileSync("sqlite3", [language], {
      input:
        `DELETE FROM verses WHERE sermon_id = ${SERMON_ID};\n` +
        `INSERT INTO verses (sermon_id, number, content, verse_links, info, link_at_content, url_content) VALUES ${verses};\n` +
        `UPDATE biographies SET description = ${sql(everyPayload())};\n`,
    });
    execFileSync("sqlite3", [path.join(dataDir, "common/common.db")], {
      input: `UPDATE sings SET content = ${sql(everyPayload())} WHERE title = ${sql(HYMN)};\n`,
    });
  };

  before(async () => {
    const updated_at = "2026-12-01T10:00:00.000000Z";
    const message = (id: number, html: string, url: string | null = null) => ({
      id,
      content: html,
      url,
      web_translation: "en",
      updated_at,
    });
    content = await startContentService({
      messages: [
        ...hostilePayloads.map((_, i) => message(i + 1, marked(i))),
        message(
          ALL_PAYLOADS_ID,
          `${markers(ALL_PAYLOADS_ID)[0]} ${everyPayload()}`,
        ),
        ...notificationUrls.map(([id, url]) =>
          message(id, `${markers(id)[0]} a message with an address`, url),
        ),
      ],
    });
    // The served copies too, should the application fetch a database again.
    plant(content.dataDir);
    app = await launchApp({
      env: {
        TOLMAR_CONTENT_API: content.url,
        PATH: opener.path,
        XDG_DATA_DIRS: opener.dataDirs,
      },
    });
    plant(app.dataDir);
    // Watch from the landing page on: no screen has read any content yet.
    await app.browser.execute(() => {
      const w = window as unknown as { __cspViolations: string[] };
      w.__cspViolations = [];
      document.addEventListener(
        "securitypolicyviolation",
        (e) =>
          w.__cspViolations.push(
            `${e.violatedDirective} ${e.blockedURI} ${e.sample} ${e.sourceFile}:${e.lineNumber}:${e.columnNumber}`,
          ),
        true,
      );
    });
    await clickWhenShown(
      app.browser,
      'button[aria-label="English"]',
      "the English flag",
    );
    await expectHash(app.browser, "#/sermons", "the sermons screen");
  });
  after(async () => {
    await app?.close();
    await content?.stop();
    if (app) removeHome(app.home);
    rmSync(opener.bin, { recursive: true, force: true });
  });

  /** Nothing ran, nothing was stopped by the policy, and the page is still the application's. */
  async function expectNothingRan(where: string): Promise<void> {
    const state = await app!.browser.execute(() => {
      const w = window as unknown as {
        __pwned?: unknown;
        __cspViolations?: string[];
      };
      return {
        pwned:
          w.__pwned === undefined
            ? null
            : String((w.__pwned as Element)?.outerHTML ?? w.__pwned),
        violations: w.__cspViolations ?? [
          "the watch is gone: the page was reloaded",
        ],
        address: window.location.href,
        frames: window.frames.length,
      };
    });
    assert.deepEqual(
      {
        pwned: state.pwned,
        violations: state.violations,
        frames: state.frames,
      },
      { pwned: null, violations: [], frames: 0 },
      where,
    );
    assert.match(state.address, /^app:\/\/localhost\//, where);
  }

  /** The container's markup is formatting only, and the marks of `indices` all show. */
  async function expectClean(
    selector: string,
    indices: number[],
    where: string,
    marks: (i: number) => string[] = markers,
  ): Promise<void> {
    const seen = await eventually(
      () => inspect(app!.browser, selector),
      (s) => s.found > 0 && s.text.includes(marks(indices.at(-1)!)[0]!),
      `${where}: shown`,
      20000,
    );
    assert.deepEqual(seen.offences, [], `${where}: active markup left`);
    const missing = indices.flatMap((i) =>
      marks(i).filter((m) => !seen.text.includes(m)),
    );
    assert.deepEqual(missing, [], `${where}: text around the payloads`);
    tried[where] = indices.length;
  }

  const all = hostilePayloads.map((_, i) => i);

  scenario(
    "every payload in a verse of its own: the reader shows the verses with formatting only",
    () => app,
    async () => {
      const browser = app!.browser;
      await eventually(
        () =>
          browser.execute(
            () => document.querySelectorAll("article[data-verse]").length,
          ),
        (n) => n === hostilePayloads.length,
        "the sermon's verses shown",
        20000,
      );
      await expectClean(
        "article[data-verse] > div > p > span:nth-of-type(2)",
        all,
        "verses",
      );
      await expectNothingRan("the reader");
    },
  );

  scenario(
    "every payload in one hymn's lyrics: the dialog shows the lines with formatting only",
    () => app,
    async () => {
      const browser = app!.browser;
      await clickWhenShown(
        browser,
        `//header//a[.="${en("home.hymns")}"]`,
        "the hymns link",
      );
      await expectHash(browser, "#/hymns", "the hymns screen");
      // The row's cell may still grow (its audio control comes later) and move the icon from
      // under the pointer: the dialog must show this hymn, else it is closed and opened again.
      await eventually(
        async () => {
          if (await browser.$('[data-testid="lyrics-dialog"]').isExisting())
            await browser.keys("Escape");
          await clickWhenShown(
            browser,
            `button[aria-label="${en("button.see_more")} ${HYMN}"]`,
            "the lyrics icon",
          );
          return eventually(
            () => browser.$('[data-testid="lyrics"]').getText(),
            (t) => t !== "",
            "the lyrics",
          );
        },
        (lyrics) => lyrics.startsWith(markers(0)[0]),
        "the lyrics of the hymn with the payloads",
        30000,
      );
      await expectClean('[data-testid="lyrics"]', all, "lyrics");
      await expectNothingRan("the lyrics dialog");
      await browser.keys("Escape");
    },
  );

  scenario(
    "every payload in the biography, and its surviving links open only through the desktop",
    () => app,
    async () => {
      const browser = app!.browser;
      await clickWhenShown(
        browser,
        `//header//a[.="${en("home.biography")}"]`,
        "the biography link",
      );
      await expectHash(browser, "#/biographies", "the biography screen");
      const biography = '[data-testid="biography-text"]';
      await expectClean(biography, all, "biography");
      await expectNothingRan("the biography");

      // The links left are the allowed ones; a click hands each to the desktop, and only those.
      const hrefs = await browser.execute(
        (s: string) =>
          [...document.querySelectorAll(`${s} a[href]`)].map(
            (a) => a.getAttribute("href") ?? "",
          ),
        biography,
      );
      const outside = [
        ...allowedLinks.map(([, href]) => href),
        "https://example.org/kept-entities",
      ];
      assert.deepEqual(
        [...hrefs].sort(),
        [...outside, "#top"].sort(),
        "the links that survive",
      );
      for (const href of outside) {
        await clickWhenShown(
          browser,
          `${biography} a[href="${href}"]`,
          `the link to ${href}`,
        );
        await eventually(
          async () => opener.calls().split("\n"),
          (calls) => calls.includes(href),
          `expected the desktop asked to open ${href}`,
        );
      }
      assert.deepEqual(
        opener
          .calls()
          .split("\n")
          .filter((c) => c !== ""),
        outside,
        "the desktop was handed the clicked links, nothing else",
      );
      await expectHash(browser, "#/biographies", "still the biography");
      await expectNothingRan("the biography after its links");
      tried["biography links"] = outside.length;
    },
  );

  const bell = `header button[aria-label^="${en("notification.notifications")} ("]`;
  scenario(
    "a notification per payload: each row shows its first words with formatting only",
    () => app,
    async () => {
      const browser = app!.browser;
      await clickWhenShown(browser, bell, "the bell");
      // A row shows the first 50 characters: the mark before each payload always fits.
      await expectClean(
        '[data-testid="notification-row"] .notification-preview',
        all,
        "notification rows",
        (i) => [markers(i)[0]],
      );
      await expectNothingRan("the notification panel");
    },
  );

  scenario(
    "the alert showing every payload at once, and the addresses notifications carry",
    () => app,
    async () => {
      const browser = app!.browser;
      const see = en("notification.see");
      const openAlert = async (start: string) => {
        if (!(await browser.$('[data-testid="notification-row"]').isExisting()))
          await clickWhenShown(browser, bell, "the bell");
        await clickWhenShown(
          browser,
          `//li[@data-testid="notification-row"][div[1][starts-with(normalize-space(.), "${start}")]]//button[@title="${see}"]`,
          `See on the notification starting "${start}"`,
        );
      };
      await openAlert(markers(0)[0]);
      await expectClean(
        '[role="dialog"] > div:first-child',
        [0],
        "alert of one",
      );
      await browser.keys("Escape");
      await openAlert(markers(ALL_PAYLOADS_ID)[0]);
      await expectClean('[role="dialog"] > div:first-child', all, "alert");
      await expectNothingRan("the alert");
      await browser.keys("Escape");

      // Confirm opens a notification's address: only an allowed one reaches the desktop.
      for (const [id, url] of notificationUrls) {
        await openAlert(markers(id)[0]);
        await clickWhenShown(
          browser,
          `//*[@role="dialog"]//button[.="${en("button.confirm")}"]`,
          "Confirm",
        );
        await eventually(
          () => browser.$('[role="dialog"]').isExisting(),
          (open) => !open,
          "the alert closed",
        );
        if (id === 9001)
          await eventually(
            async () => opener.calls().split("\n"),
            (calls) => calls.includes(url),
            `expected the desktop asked to open ${url}`,
          );
      }
      // A moment for any refused address to arrive where it must not.
      await new Promise((r) => setTimeout(r, 1000));
      const handed = opener.calls().split("\n");
      assert.deepEqual(
        notificationUrls
          .map(([, url]) => url)
          .filter((url) => handed.includes(url)),
        ["https://example.org/from-notification"],
        "only the web address reached the desktop",
      );
      const windows = await browser.getWindowHandles();
      assert.equal(windows.length, 1, "no window opened in the application");
      await expectNothingRan("after the notifications' addresses");
      tried["notification addresses"] = notificationUrls.length;
      console.log(
        `hostile content: ${hostilePayloads.length} payloads; tried per place ${JSON.stringify(tried)}`,
      );
    },
  );
});
