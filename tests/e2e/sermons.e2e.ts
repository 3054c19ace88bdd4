// The sermon screens as a new French reader meets them, in the real application against the
// local content service: the language fetched on first use, the reader's search, concordance
// chips, pictures and verse links, and verse text that tries to run code.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { randomBytes } from "node:crypto";
import {
  existsSync,
  mkdirSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import path from "node:path";
import { after, describe } from "node:test";

import { withAppAndContent } from "./support/app-with-content";
import {
  clickWhenShown,
  expectHash,
  text,
  waitForElement,
} from "./support/page-texts";
import { makeTone, waitForPlayback } from "./support/player";
import {
  clickInVerse,
  expectReaderTitle,
  expectVerseCentredAndMarked,
  rewriteMediaAddresses,
} from "./support/reader";
import { eventually, scenario } from "./support/scenario";
import {
  startSlowDatabaseProxy,
  type SlowDatabaseProxy,
} from "./support/slow-database-proxy";

const fr = (key: string) => text("fr", key);

// Sent at this many bytes a second, the French database (about 90 KB) takes a few seconds.
const DATABASE_BYTES_PER_SECOND = 30000;
// The document of sermon 9 verse 2, sent slowly enough for its percent to be seen.
const DOCUMENT_BYTES = 160 * 1024;
const DOCUMENT_BYTES_PER_SECOND = 40000;

describe("the sermon reader, as a new user in French", () => {
  let proxy: SlowDatabaseProxy;
  const documentBytes = randomBytes(DOCUMENT_BYTES);

  const requests = (fragment: string) =>
    fx.content.server
      .output()
      .split("\n")
      .filter((l) => l.includes(fragment)).length;

  /** Moves the reader to sermon `n` through the navigator's sermon-number field. */
  const openSermon = async (n: number, title: string) => {
    const field = await waitForElement(
      fx.app.browser,
      'input[placeholder="N° Sermon"]',
      "the sermon-number field",
    );
    await field.setValue(String(n));
    await expectReaderTitle(fx.app.browser, title);
  };

  const fx = withAppAndContent({
    content: { testFaults: true },
    opener: true,
    async prepare(content) {
      // The French database the reader fetches points its media at the content service; the
      // document of sermon 9 verse 2 comes slowly.
      const served = path.join(content.dataDir, "fr/vigil9q4x_fr.db");
      rewriteMediaAddresses(served, `${content.url}/files/`);
      execFileSync("sqlite3", [
        served,
        `UPDATE verses SET verse_links = replace(verse_links, 'tl09-recit.pdf"', ` +
          `'tl09-recit.pdf?slow=${DOCUMENT_BYTES_PER_SECOND}"') WHERE id = 204002`,
      ]);
      const files = (relative: string) => {
        const file = path.join(content.filesDir, relative);
        mkdirSync(path.dirname(file), { recursive: true });
        return file;
      };
      makeTone(files("audio/fr/tl01-temoignage.mp3"), 3, 440);
      writeFileSync(files("docs/fr/tl09-recit.pdf"), documentBytes);
      proxy = await startSlowDatabaseProxy(
        content.url,
        ["fr-fr"],
        DATABASE_BYTES_PER_SECOND,
      );
    },
    launch: () => ({ env: { TOLMAR_CONTENT_API: proxy.url } }),
  });
  after(async () => {
    await proxy?.close();
  });

  scenario(
    "with the common and French databases absent, choosing French shows the language download until it arrives, then sermon 1",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const french = path.join(fx.app.dataDir, "fr/vigil9q4x_fr.db");
      const common = path.join(fx.app.dataDir, "common/common.db");
      rmSync(french);
      rmSync(common);
      await clickWhenShown(
        browser,
        'button[aria-label="Français"]',
        "the French flag",
      );
      await expectHash(browser, "#/sermons", "the French flag opens #/sermons");

      const dialog = () =>
        browser.execute(() => {
          const d = document.querySelector('[role="dialog"]');
          return d
            ? {
                title: d.querySelector("h2")?.textContent ?? "",
                buttons: d.querySelectorAll("button").length,
                text: d.textContent ?? "",
              }
            : null;
        });
      const running = await eventually(
        dialog,
        (d) => d?.title === fr("download.waiting_for_downloaded_langue"),
        "the language download dialog",
      );
      assert.equal(
        running!.buttons,
        0,
        "no way out while the language downloads",
      );
      assert.equal(
        await browser.execute(() =>
          document.querySelector('[data-testid="reader-band"]'),
        ),
        null,
      );
      assert.match(running!.text, /\d+%/);

      await eventually(
        dialog,
        (d) => d?.title === fr("download.langue_is_downloaded"),
        "the dialog at 100 %",
        30000,
      );
      assert.ok(existsSync(french), "the French database is on disk");
      await browser
        .$(`//div[@role="dialog"]//button[.="${fr("button.close")}"]`)
        .click();
      await eventually(dialog, (d) => d === null, "the dialog closes");
      await expectReaderTitle(
        browser,
        "Lumière (Tl.1) : La lumière qui ne s'éteint pas",
      );
      assert.equal(
        requests('"GET /api/fr-fr/download-url'),
        1,
        "the French database was fetched once",
      );
    },
  );

  scenario(
    "the band's controls and the verse buttons are reached with Tab, each with a visible focus ring; the verses are articles named by their number",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const focused = () =>
        browser.execute(() => {
          const e = document.activeElement as HTMLElement;
          const style = getComputedStyle(e);
          return {
            name: e.getAttribute("aria-label") ?? e.textContent ?? "",
            ring: style.boxShadow !== "none" || style.outlineStyle !== "none",
          };
        });
      const walk = async (key: string[], steps: number) => {
        const seen: { name: string; ring: boolean }[] = [];
        for (let i = 0; i < steps; i++) {
          await browser.keys(key);
          seen.push(await focused());
        }
        return seen;
      };
      const search = await browser.$('[data-testid="reader-band"] input');
      await search.click();
      const back = await walk(["Shift", "Tab"], 6);
      await browser.keys(["Shift"]); // releases the modifier
      assert.deepEqual(back, [
        { name: fr("button.pdf"), ring: true },
        { name: fr("parallel.second_language"), ring: true },
        { name: fr("marks_io.pdf_with_marks"), ring: true },
        { name: fr("marks.panel"), ring: true },
        { name: fr("button.audio"), ring: true },
        {
          name: `${fr("button.play")} Lumière : La lumière qui ne s'éteint pas`,
          ring: true,
        },
      ]);
      await search.click();
      const forward = await walk(["Tab"], 5);
      assert.deepEqual(forward, [
        { name: "[Tl.3v5]", ring: true },
        { name: "Télécharger Écouter Le Passage(1)", ring: true },
        { name: "Télécharger Regarder La Vidéo(Tl01 Verset 3)(2)", ring: true },
        { name: "Télécharger Notes D'étude(Tl01 Notes)(3)", ring: true },
        { name: "le site de l'assemblée", ring: true },
      ]);
      const articles = await browser.execute(() =>
        [...document.querySelectorAll("main ol > li > article")].map((a) =>
          a.getAttribute("aria-label"),
        ),
      );
      assert.deepEqual(
        articles,
        [1, 2, 3, 4, 5, 6, 7, 8].map((n) => `${fr("home.verset_num")} ${n}`),
      );
    },
  );

  scenario(
    "three letters in the band's search centre the first verse holding them and mark the others, markup intact",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const search = await browser.$('[data-testid="reader-band"] input');
      await search.setValue("sem");
      await expectVerseCentredAndMarked(browser, 2);
      const marks = await browser.execute(() =>
        [...document.querySelectorAll("article mark")].map((m) => ({
          verse: m.closest("article")!.getAttribute("data-verse"),
          text: m.textContent,
        })),
      );
      assert.deepEqual(marks, [
        { verse: "4", text: "sem" },
        { verse: "8", text: "sem" },
      ]);
      // Verse 4: a link with bold text inside; the mark sits inside both, nothing else moved.
      const link = await browser.execute(() => {
        const a = document.querySelector('article[data-verse="4"] a')!;
        return {
          href: a.getAttribute("href"),
          text: a.textContent,
          path: [...a.querySelectorAll("mark")].map((m) =>
            [
              m.parentElement!.tagName,
              m.parentElement!.parentElement!.tagName,
            ].join("<"),
          ),
        };
      });
      assert.deepEqual(link, {
        href: "https://www.prophettolmar.org/fr-fr/notes",
        text: "le site de l'assemblée",
        path: ["B<A"],
      });
      // Emptied as a person does it: WebDriver's own clearing sends no input event.
      await search.click();
      await eventually(
        async () => {
          if ((await search.getValue()) !== "")
            await browser.keys(["End", "Backspace"]);
          return search.getValue();
        },
        (value) => value === "",
        "the search field emptied",
      );
      await eventually(
        () =>
          browser.execute(
            () => document.querySelectorAll("article mark").length,
          ),
        (n) => n === 0,
        "the marks go with the search text",
      );
    },
  );

  scenario("a verse's audio link plays in the player", fx.current, async () => {
    const browser = fx.app.browser;
    await clickInVerse(browser, 6, "Télécharger Écouter Le Passage");
    // Started: the first frames played. A pipeline on a loaded machine sometimes stalls right
    // after them (seen at 0.015 s, on every build), which is not the reader's doing.
    await waitForPlayback(
      browser,
      (src) => src === `${fx.content.url}/files/audio/fr/tl01-temoignage.mp3`,
      0,
    );
    await eventually(
      () =>
        browser.execute(
          () =>
            document.querySelector("section p[title]")?.getAttribute("title") ??
            "",
        ),
      (title) => title === "Tl01_verset_6",
      "the player bar titled with the link's file name",
    );
  });

  scenario(
    "a concordance chip shows the other sermon with its verse marked",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await clickInVerse(browser, 5, "[Tl.12v3-5]");
      await expectReaderTitle(
        browser,
        "Maison (Tl.12) : La maison aux douze portes",
      );
      await expectVerseCentredAndMarked(browser, 3);
    },
  );

  scenario(
    "sermon 9 shows its picture after the closing note",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await openSermon(9, "Promesse (Tl.9) : La promesse du neuvième jour");
      const picture = await eventually(
        () =>
          browser.execute(() => {
            const img = document.querySelector(
              "main img",
            ) as HTMLImageElement | null;
            const note = [...document.querySelectorAll("main p")].find((p) =>
              p.textContent?.startsWith("Suite de « La lumière"),
            );
            return {
              decoded: !!img && img.complete && img.naturalWidth > 0,
              afterNote:
                !!img &&
                !!note &&
                (note.compareDocumentPosition(img) &
                  Node.DOCUMENT_POSITION_FOLLOWING) !==
                  0,
              afterVerses:
                !!img &&
                [...document.querySelectorAll("article")].every(
                  (a) =>
                    (a.compareDocumentPosition(img) &
                      Node.DOCUMENT_POSITION_FOLLOWING) !==
                    0,
                ),
              count: document.querySelectorAll("main img").length,
            };
          }),
        (p) => p.decoded,
        "the picture of sermon 9",
      );
      assert.deepEqual(picture, {
        decoded: true,
        afterNote: true,
        afterVerses: true,
        count: 1,
      });
    },
  );

  scenario(
    "a document link downloads with a visible percent, opens the kept file, and a second click opens it without downloading",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const kept = path.join(
        fx.app.downloadsDir,
        "Aurenttolmar/Others/fr/fr/pdf/Tl09_notes.pdf",
      );
      const served = "/files/docs/fr/tl09-recit.pdf";
      await openSermon(9, "Promesse (Tl.9) : La promesse du neuvième jour");
      await clickInVerse(browser, 2, "Télécharger Notes D'étude(Tl09 Notes)");
      const shown = await eventually(
        () =>
          browser.execute(
            () =>
              [...document.querySelectorAll('article[data-verse="2"] span')]
                .map((s) => s.textContent ?? "")
                .find((t) => /^\d+%$/.test(t)) ?? "",
          ),
        (t) =>
          t !== "" &&
          Number.parseInt(t, 10) > 0 &&
          Number.parseInt(t, 10) < 100,
        "the percent of the download beside the links",
      );
      console.log(`# percent seen: ${shown}`);
      await eventually(
        async () => fx.opener.calls(),
        (calls) => calls.split("\n").includes(kept),
        "the document opened on the desktop",
        20000,
      );
      assert.ok(
        readFileSync(kept).equals(documentBytes),
        "the kept file holds the served bytes",
      );
      assert.equal(requests(`"GET ${served}`), 1);

      await clickInVerse(browser, 2, "Télécharger Notes D'étude(Tl09 Notes)");
      await eventually(
        async () =>
          fx.opener
            .calls()
            .split("\n")
            .filter((l) => l === kept).length,
        (n) => n === 2,
        "the document opened a second time",
      );
      await new Promise((r) => setTimeout(r, 500));
      assert.equal(requests(`"GET ${served}`), 1, "no second download");
    },
  );

  scenario(
    "a verse holding a <script> and an onerror attribute runs neither",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await openSermon(2, "Parole (Tl.2) : La parole semée au matin");
      // Long enough for an image error or a script to have run.
      await new Promise((r) => setTimeout(r, 1000));
      const seen = await browser.execute(() => ({
        flag:
          (window as unknown as { __tolmarInjected?: string })
            .__tolmarInjected ?? null,
        active: document.querySelectorAll(
          "article script, article img, article [onerror]",
        ).length,
        verse3:
          document.querySelector('article[data-verse="3"]')?.textContent ?? "",
      }));
      assert.deepEqual(
        { flag: seen.flag, active: seen.active },
        { flag: null, active: 0 },
      );
      assert.match(
        seen.verse3,
        /Certains voudraient une semence.*Mais la patience/,
      );
    },
  );
});
