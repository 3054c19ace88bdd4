// The hymns screen as a new English-speaking user meets it, in the real application against the
// sample common database: albums, the filter, the title sort, the lyrics dialog and its PDF, a
// hymn played and followed by the next of its album, and a change of interface language.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { describe } from "node:test";

import { pdfText } from "../../frontend/shared/lib/pdf/testing/poppler";
import { withAppAndContent } from "./support/app-with-content";
import {
  clickWhenShown,
  expectHash,
  text,
  waitForElement,
} from "./support/page-texts";
import { makeTone, waitForPlayback } from "./support/player";
import { eventually, scenario } from "./support/scenario";
import { fontSizeOf, raiseTextSize } from "./support/text-size";

const en = (key: string) => text("en", key);
const titleHead = (code: string) =>
  `//main//th//button[normalize-space(.)="${text(code, "table.titre")}"]`;
const BACKSPACE = "\uE003";
const FILTER = `input[placeholder="${en("table.filter_by_title")}"]`;

describe("the hymns screen, as a new user", () => {
  let common = "";
  const fx = withAppAndContent({
    opener: true,
    ready(app, content) {
      // The installed hymns point their audio at the content service; two of them play.
      common = path.join(app.dataDir, "common/common.db");
      execFileSync("sqlite3", [
        common,
        `UPDATE sings SET audio = replace(audio, 'https://media.prophettolmar.org/', '${content.url}/files/')`,
      ]);
      mkdirSync(path.join(content.filesDir, "audio/hymns"), {
        recursive: true,
      });
      for (const [name, hz] of [
        ["convention-01", 440],
        ["convention-02", 660],
      ] as const)
        makeTone(path.join(content.filesDir, `audio/hymns/${name}.mp3`), 3, hz);
    },
  });

  /** The active hymns of an album in `order`, from the installed common database. */
  const albumTitles = (albumId: number, limit = 10): string[] =>
    (
      JSON.parse(
        execFileSync("sqlite3", [
          "-json",
          common,
          `SELECT title FROM sings WHERE album_id = ${albumId} AND is_active = 1 ORDER BY "order" LIMIT ${limit}`,
        ]).toString() || "[]",
      ) as { title: string }[]
    ).map((r) => r.title);

  /** The title cells of the table's page, or [] while the table is not shown. */
  const shownTitles = () =>
    fx.app.browser.execute(() =>
      [...document.querySelectorAll("main table tbody tr")].map(
        (row) => row.querySelector("td")?.textContent ?? "",
      ),
    );
  const expectTitles = (titles: string[], why: string, ms = 10000) =>
    eventually(
      shownTitles,
      (shown) => JSON.stringify(shown) === JSON.stringify(titles),
      why,
      ms,
    );
  /** The table row of the hymn titled `title`. */
  const row = (title: string) =>
    `//main//table//tr[td[1][normalize-space(.)="${title}"]]`;

  scenario(
    "the first album is chosen with its hymns by order; another album lists its own, a hymn without lyrics or audio has no action",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await clickWhenShown(
        browser,
        'button[aria-label="English"]',
        "the English flag",
      );
      await expectHash(
        browser,
        "#/sermons",
        "the English flag opens #/sermons",
      );
      await clickWhenShown(
        browser,
        `//header//a[.="${en("home.hymns")}"]`,
        "the hymns link",
      );
      await expectHash(browser, "#/hymns", "the hymns screen");
      await expectTitles(albumTitles(2), "album 2, the lowest order, by order");
      const chooser = 'main button[aria-haspopup="listbox"]';
      const chosen = () =>
        browser.execute(
          (s: string) => document.querySelector(s)?.textContent ?? "",
          chooser,
        );
      assert.equal(await chosen(), "Cantiques de louange");

      await clickWhenShown(browser, chooser, "the album chooser");
      await clickWhenShown(
        browser,
        '//div[@role="listbox"]/button[.="Chants de la convention"]',
        "the album in the chooser",
      );
      await expectTitles(albumTitles(1), "album 1 once chosen");
      assert.equal(await chosen(), "Chants de la convention");
      const actions = await browser
        .$(`${row("Chant sans texte ni enregistrement")}/td[2]`)
        .getProperty("innerHTML");
      assert.equal(actions, "", "an empty actions cell");
    },
  );

  scenario(
    "a word found only in one hymn's lyrics leaves that hymn about a second after typing; the title sort turns the order round",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const before = await shownTitles();
      await browser.$(FILTER).setValue("manguiers");
      const typed = Date.now();
      const early = await shownTitles();
      // Only a look taken well within the second can tell (a busy machine may take longer).
      if (Date.now() - typed < 800)
        assert.deepEqual(early, before, "not yet, right after typing");
      await expectTitles(["Le repas fraternel"], "the one hymn left", 15000);
      const waited = Date.now() - typed;
      console.log(`# the filter applied ${waited} ms after the last keystroke`);

      // Deleted key by key, as a person does: a value set by the driver would not reach the page.
      await browser.$(FILTER).addValue(BACKSPACE.repeat("manguiers".length));
      await expectTitles(albumTitles(1), "the whole album again", 15000);
      const all = albumTitles(1, 100);
      const sorted = [...all].sort((a, b) =>
        a.localeCompare(b, "fr", { sensitivity: "base" }),
      );
      const sort = browser.$(titleHead("en"));
      await sort.click();
      await expectTitles(sorted.slice(0, 10), "titles ascending");
      await sort.click();
      await expectTitles(
        [...sorted].reverse().slice(0, 10),
        "titles descending",
      );
      await sort.click();
      await expectTitles(sorted.slice(0, 10), "titles ascending again");
    },
  );

  scenario(
    "the lyrics dialog shows the album and the lines, grows with the text size; its printer writes the PDF and hands it to the desktop",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const open = () =>
        clickWhenShown(
          browser,
          `button[aria-label="${en("button.see_more")} Le repas fraternel"]`,
          "the lyrics icon",
        );
      const dialog = '[data-testid="lyrics-dialog"]';
      const lyrics = `${dialog} [data-testid="lyrics"]`;
      await open();
      await eventually(
        () => browser.$(`${dialog} h2`).getText(),
        (t) => t === "Chants de la convention",
        "the album's title as heading",
      );
      assert.deepEqual((await browser.$(lyrics).getText()).split("\n"), [
        "Sous les manguiers la nappe est mise,",
        "Chacun apporte ce qu'il a.",
        "Bénis le pain, bénis le sel,",
        "Bénis les mains qui servent là.",
      ]);
      assert.equal(await fontSizeOf(browser, lyrics), 16);
      await browser
        .$(
          `//*[@data-testid="lyrics-dialog"]//button[.="${en("button.close")}"]`,
        )
        .click();
      await raiseTextSize(browser, "en", 6);
      await open();
      await eventually(
        () => fontSizeOf(browser, lyrics),
        (size) => size === 22,
        "the lyrics at the navigator's new size",
      );

      const file = path.join(
        fx.app.downloadsDir,
        "Aurenttolmar/Hymns/pdf/le-repas-fraternel-chants-de-la-convention.pdf",
      );
      const calls = fx.opener.calls().split("\n").filter(Boolean).length;
      await browser
        .$(`${dialog} button[aria-label="${en("button.pdf")}"]`)
        .click();
      await eventually(
        () => browser.$(dialog).isExisting(),
        (shown) => !shown,
        "the dialog closes",
      );
      const handed = await eventually(
        async () => fx.opener.calls().split("\n").filter(Boolean),
        (lines) => lines.length > calls,
        "the opener handed the PDF",
        20000,
      );
      assert.deepEqual(handed.slice(calls), [file]);
      const pdf = pdfText(file);
      for (const line of [
        "Chants de la convention",
        "Sous les manguiers la nappe est mise,",
      ])
        assert.ok(pdf.includes(line), `${line} in\n${pdf}`);
      assert.ok(
        !pdf.includes("Le repas fraternel"),
        "the hymn's own title is not printed",
      );
    },
  );

  scenario(
    "a hymn's audio plays in the player and Next plays the following hymn of its album",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await clickWhenShown(
        browser,
        `button[aria-label="${en("button.play")} Venez de l'est et de l'ouest"]`,
        "the play icon of the first hymn",
      );
      // Started: the first frames played. A pipeline on a loaded machine sometimes stalls right
      // after them (seen at 0.015 s, on every build), which is not the player's doing.
      await waitForPlayback(
        browser,
        (src) =>
          src === `${fx.content.url}/files/audio/hymns/convention-01.mp3`,
        0,
      );
      await clickWhenShown(
        browser,
        `section button[aria-label="${en("button.next")}"]`,
        "the player's Next",
      );
      await waitForPlayback(
        browser,
        (src) =>
          src === `${fx.content.url}/files/audio/hymns/convention-02.mp3`,
        0,
      );
      await eventually(
        () =>
          browser
            .$(
              `button[aria-label="${en("button.pause")} Sous la grande tente"]`,
            )
            .isExisting(),
        (shown) => shown,
        "the second hymn's row shows it playing",
      );
    },
  );

  scenario(
    "in French the list is queried again and shows the same rows",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const before = await shownTitles();
      assert.equal(before.length, 10);
      await clickWhenShown(
        browser,
        `button[aria-label="${en("home.lng")}"]`,
        "the language menu's button",
      );
      await clickWhenShown(
        browser,
        '//div[@role="dialog"]//li/button[span[text()="Français"]]',
        "the row of Français in the language menu",
      );
      await waitForElement(browser, titleHead("fr"), "the French title head");
      await waitForElement(
        browser,
        `input[placeholder="${text("fr", "table.filter_by_title")}"]`,
        "the French title filter",
      );
      await expectTitles(before, "the same hymns under the French texts");
    },
  );
});
