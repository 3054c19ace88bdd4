// The front-end core as a new user meets it: the splash, the routes, the language switch and a
// content database fetched from the content service the first time it is needed.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, rmSync } from "node:fs";
import path from "node:path";
import { describe } from "node:test";

import { withAppAndContent } from "./support/app-with-content";
import {
  clickWhenShown,
  currentHash,
  expectHash,
  expectTexts,
  pageText,
  navigationKeys,
  text,
} from "./support/page-texts";
import { eventually, scenario } from "./support/scenario";

const landingKeys = [
  "home.title",
  "home.confidentiality_clause",
  "home.sermon",
  "home.choose_langue",
  "home.first_image_title",
  "home.second_image_title",
  "home.third_image_title",
  "home.image_message",
  "home.share_message",
  "home.share_button_title",
];

describe("the front-end core, as a new user", () => {
  const fx = withAppAndContent({ opener: true });

  scenario(
    "the splash shows at load and gives way after about 1000 ms",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await browser.refresh();
      // Watched in the page, every 10 ms: whether anything of the application shows before the
      // splash (only the static loader may), and when the splash shows and goes. How soon after
      // the load it shows is the machine's load, not a check.
      const seen = (await browser.executeAsync((done: (r: unknown) => void) => {
        const root = document.getElementById("root")!;
        const splash = () =>
          root.querySelector('[role="status"][aria-busy="true"]');
        const started = performance.now();
        let shownAt = -1;
        let before = "";
        const look = () => {
          const now = performance.now();
          if (shownAt < 0) {
            if (splash()) shownAt = now;
            else if (root.childElementCount > 0 && !before)
              before = (root.textContent ?? "").slice(0, 80) || "<empty>";
          }
          if (shownAt >= 0 && !splash()) {
            clearInterval(timer);
            done({ before, lasted: now - shownAt });
          } else if (now - started > 15000) {
            clearInterval(timer);
            done({ before, lasted: shownAt < 0 ? -2 : -1 });
          }
        };
        const timer = setInterval(look, 10);
        look();
      })) as { before: string; lasted: number };
      assert.equal(
        seen.before,
        "",
        "expected the splash before anything else of the application",
      );
      assert.notEqual(seen.lasted, -2, "expected the splash after the load");
      console.log(`# the splash lasted ${Math.round(seen.lasted)} ms`);
      // Never cut short. Rendering what follows it takes what the machine gives (2.4 s seen under
      // a load average of 14 on two cores), so the upper bound only tells its own second from
      // the 10 s the splash keeps without one.
      assert.ok(
        seen.lasted >= 900 && seen.lasted < 5000,
        `expected the splash to give way about 1000 ms after it showed, not after ${Math.round(seen.lasted)} ms (-1: still there after 15 s)`,
      );
      assert.equal(
        await browser.execute(() => document.getElementById("initial-loader")),
        null,
        "expected the static loader to be gone once the splash mounted",
      );
    },
  );

  scenario(
    '"/" leads to the landing page, an unknown path shows "Not Found" in the frame',
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await browser.execute(() => (window.location.hash = "#/"));
      await expectHash(
        browser,
        "#/landing",
        'expected "/" to redirect to "#/landing"',
      );
      await expectTexts(
        browser,
        [text("en", "home.choose_langue")],
        "the landing page",
      );

      await browser.execute(() => (window.location.hash = "#/nowhere"));
      await expectTexts(browser, ["Not Found"], 'the unknown path "#/nowhere"');
      const frame = await browser.execute(() => ({
        notFound: [...document.querySelectorAll("main p")].some(
          (p) => p.textContent === "Not Found",
        ),
        header: document.querySelector("header") !== null,
        languageMenu:
          document.querySelector('button[aria-label="Languages"]') !== null,
      }));
      assert.deepEqual(
        frame,
        { notFound: true, header: true, languageMenu: true },
        'expected "Not Found" inside the layout\'s main area, under the header with its tools',
      );
    },
  );

  scenario(
    "a screen whose module fails to load shows the error screen: contacts, Retry and the way home",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await browser.execute(() => (window.location.hash = "#/landing"));
      await expectTexts(
        browser,
        [text("en", "home.choose_langue")],
        "the landing page",
      );
      // The web view refuses every further script, as it would a module it cannot load; the
      // photos screen has not been visited yet, so its module is still to be fetched.
      await browser.execute(() => {
        const policy = document.createElement("meta");
        policy.httpEquiv = "Content-Security-Policy";
        policy.content = "script-src 'none'";
        document.head.append(policy);
        window.location.hash = "#/photos";
      });
      const buttons = [
        "Retry",
        "Home Page",
        "Sermons Page",
        "Email Developer",
        "Telegram",
        "WhatsApp",
      ];
      await expectTexts(browser, buttons, "the error screen");
      const shown = await browser.execute(() => {
        const screen = document.querySelector('[role="alert"]');
        return {
          heading: screen?.querySelector("h1")?.textContent ?? "",
          message: screen?.querySelector("p")?.textContent ?? "",
          buttons: [...(screen?.querySelectorAll("button") ?? [])].map(
            (b) => b.textContent,
          ),
          frame: document.querySelector("header") !== null,
        };
      });
      assert.ok(
        [
          "A system error has occurred.",
          "An error occurred in the application.",
        ].includes(shown.heading),
        `expected one of the error screen's headings, not ${JSON.stringify(shown.heading)}`,
      );
      assert.notEqual(
        shown.message,
        "",
        "expected the error's message on the screen",
      );
      assert.deepEqual(shown.buttons, buttons, "the error screen's buttons");
      assert.equal(
        shown.frame,
        false,
        "expected the error screen to take the whole window",
      );

      // The contact buttons hand the developer's addresses to the desktop.
      for (const label of ["Email Developer", "Telegram", "WhatsApp"])
        await clickWhenShown(
          browser,
          `//button[normalize-space()="${label}"]`,
          `the "${label}" button`,
        );
      await eventually(
        async () => fx.opener.calls().trim().split("\n"),
        (calls) => calls.length >= 3,
        "expected the desktop asked to open the three contact addresses",
      );
      assert.deepEqual(
        fx.opener.calls().trim().split("\n"),
        [
          "mailto:developer@prophettolmar.org",
          "https://t.me/prophettolmar_dev",
          "https://wa.me/0000000000",
        ],
        "the addresses the desktop was asked to open",
      );

      // "Retry" asks for the module again; it is still refused, so the screen stays.
      await clickWhenShown(
        browser,
        '//button[normalize-space()="Retry"]',
        'the "Retry" button',
      );
      await expectTexts(browser, ["Home Page"], "the error screen after Retry");
      assert.equal(await currentHash(browser), "#/photos");

      await clickWhenShown(
        browser,
        '//button[normalize-space()="Home Page"]',
        'the "Home Page" button',
      );
      await expectHash(
        browser,
        "#/landing",
        'expected "Home Page" to lead through "/" to "#/landing"',
      );
      await expectTexts(
        browser,
        [text("en", "home.choose_langue")],
        "the landing page after the error screen",
      );
      // A fresh document drops the injected policy for the scenarios that follow.
      await browser.refresh();
      await expectTexts(
        browser,
        [text("en", "home.choose_langue")],
        "the landing page after reloading",
      );
    },
  );

  scenario(
    "choosing a language on the landing page changes every visible text at once",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await browser.execute(() => (window.location.hash = "#/landing"));
      await expectTexts(
        browser,
        landingKeys.map((k) => text("en", k)),
        "the English landing page",
      );
      await clickWhenShown(
        browser,
        'button[aria-label="Español"]',
        "the Spanish flag",
      );
      await expectHash(
        browser,
        "#/sermons",
        "expected the flag to lead to #/sermons",
      );
      await expectTexts(
        browser,
        navigationKeys.map((k) => text("es", k)),
        "the frame in Spanish",
      );
      await clickWhenShown(
        browser,
        `nav a[href="#/landing"]`,
        'the header link "Inicio"',
      );
      await expectTexts(
        browser,
        [
          ...landingKeys.map((k) => text("es", k)),
          "1Cor 2:4, 1Cor 4:20",
          "v1.1.3",
        ],
        "the landing page in Spanish",
      );
      const page = await pageText(browser);
      const leftovers = landingKeys
        .map((k) => text("en", k))
        .filter(
          (t, i) => t !== text("es", landingKeys[i]!) && page.includes(t),
        );
      assert.deepEqual(
        leftovers,
        [],
        "expected no English text left on the landing page",
      );
    },
  );

  scenario(
    "an absent content database is fetched once, by two screens opening it at once, then answers",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const common = path.join(fx.app.dataDir, "common/common.db");
      assert.ok(existsSync(common), "the common database was provisioned");
      rmSync(common);
      const countRequests = () =>
        fx.content.server
          .output()
          .split("\n")
          .filter((l) => l.includes('"GET /api/common/download-url')).length;
      const before = countRequests();
      // One click both changes the language (the layout's update check reads the common
      // database) and opens the frame (the language menu lists the languages from it).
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
      const tables = execFileSync("sqlite3", [common, ".tables"]).toString();
      assert.match(
        tables,
        /langues/,
        "expected a complete database, with its tables",
      );
      await clickWhenShown(
        browser,
        'button[aria-label="Languages"]',
        "the language menu",
      );
      await eventually(
        () =>
          browser.execute(() =>
            [...document.querySelectorAll('[role="dialog"] li span')].map(
              (s) => s.textContent,
            ),
          ),
        (names) => names.includes("Deutsch") && names.includes("English"),
        "expected the language menu to list the languages of the fetched database",
      );
      await browser.keys("Escape");
      // Give a late second download the time to show in the log.
      await new Promise((r) => setTimeout(r, 1000));
      assert.equal(
        countRequests() - before,
        1,
        `expected one download of the common database; the content service's log:\n${fx.content.server.output()}`,
      );
    },
  );
});
