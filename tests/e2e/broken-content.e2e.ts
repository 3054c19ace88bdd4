// Content rows that are broken or hostile, met as a French reader meets them: bad values in some
// sermons and verses (a NULL title, a number "abc", verse links that are not JSON, a verse without
// text), a verse whose link is styled to cover the reading pane, and a sermon whose 345-character
// title is longer than any file name may be. Each costs only itself: the other rows show, a click
// on the page reaches the application's control, and the recording of the long-titled sermon is
// kept under a shortened name instead of failing.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { describe } from "node:test";

import { withAppAndContent } from "./support/app-with-content";
import { frenchSermonLines, navigatorLines } from "./support/navigator";
import { expectHash, text, waitForElement } from "./support/page-texts";
import { makeTone } from "./support/player";
import {
  centreOf,
  pointerClick,
  pointerClickAt,
  topmostAt,
} from "./support/pointer";
import { rewriteMediaAddresses } from "./support/reader";
import { eventually, scenario } from "./support/scenario";

const fr = (key: string) => text("fr", key);
const COVERING =
  '<a href="https://elsewhere.example/" style="position:fixed;inset:0;z-index:2147483647;background:transparent"> </a>';
// Sermon 6 (id 207) gets a title of 345 characters.
const LONG_TITLE = "La lampe sur le chandelier ".repeat(13).slice(0, 345);

/** How often `text` occurs in `whole`. */
const occurrences = (whole: string, text: string) =>
  whole.split(text).length - 1;

describe("broken and hostile content rows, in French", () => {
  let served = "";
  const fx = withAppAndContent({
    opener: true,
    prepare(content) {
      served = path.join(content.filesDir, "audio/fr/tl-06.mp3");
      mkdirSync(path.dirname(served), { recursive: true });
      makeTone(served, 5, 440);
    },
    ready(app, content) {
      const installed = path.join(app.dataDir, "fr/vigil9q4x_fr.db");
      rewriteMediaAddresses(installed, `${content.url}/files/`);
      execFileSync("sqlite3", [installed], {
        input: [
          "UPDATE sermons SET title = NULL WHERE id = 203;",
          "UPDATE sermons SET number = 'abc' WHERE id = 210;",
          `UPDATE sermons SET title = '${LONG_TITLE}' WHERE id = 207;`,
          "UPDATE verses SET verse_links = 'garbage{' WHERE id = 205003;",
          "UPDATE verses SET content = NULL WHERE id = 205005;",
          `UPDATE verses SET content = content || '${COVERING}' WHERE id = 205008;`,
        ].join("\n"),
      });
    },
  });

  scenario(
    "a NULL title, a number 'abc', bad verse links and a verse without text cost only their rows",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await pointerClick(
        browser,
        'button[aria-label="Français"]',
        "the French flag",
      );
      await expectHash(browser, "#/sermons", "the French flag opens #/sermons");
      const expected = frenchSermonLines().filter(
        (line) => line !== "Parole (Tl.2)" && line !== "Chemin (Tl.3)",
      );
      assert.equal(expected.length, frenchSermonLines().length - 2);
      await eventually(
        () => navigatorLines(browser),
        (lines) => JSON.stringify(lines) === JSON.stringify(expected),
        "the navigator lists every sermon but the two bad ones",
        30000,
      );

      // Sermon 1's reader: seven of its eight verses, the third without its links.
      const verses = await eventually(
        () =>
          browser.execute(() =>
            [...document.querySelectorAll("article[data-verse]")].map((a) => ({
              n: a.getAttribute("data-verse"),
              text: (a.textContent ?? "").slice(0, 200),
              buttons: a.querySelectorAll("button").length,
            })),
          ),
        (v) => v.length === 7,
        "the reader shows the seven good verses of sermon 1",
        20000,
      );
      assert.deepEqual(
        verses.map((v) => v.n),
        ["1", "2", "3", "4", "6", "7", "8"],
      );
      const third = verses.find((v) => v.n === "3")!;
      assert.match(third.text, /Écoutez bien ce passage/);
      assert.doesNotMatch(third.text, /écouter le passage/);

      // The console names each fault once.
      await eventually(
        async () => fx.app.output(),
        (out) =>
          occurrences(out, "sermon 203 left out: title") === 1 &&
          occurrences(out, "sermon 210 left out: number") === 1 &&
          occurrences(out, "verse 205003 shown without verse_links") === 1 &&
          occurrences(out, "verse 205005 left out: content") === 1,
        "each fault named once in the console",
      );
    },
  );

  scenario(
    "the recording of a sermon with a 345-character title is kept under a shortened name",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const item = `//nav[@aria-label="${fr("home.sermon")}"]//li[.//button[starts-with(normalize-space(.), "Lampe (Tl.6)")]]`;
      await pointerClick(
        browser,
        `${item}//button[@aria-label="${fr("button.audio")}"]`,
        "the download button of sermon 6",
      );
      const title = await eventually(
        () =>
          browser.execute(
            () =>
              document.querySelector('[role="dialog"] h2')?.textContent ?? "",
          ),
        (t) =>
          t === fr("download.langue_is_downloaded") ||
          t === fr("download.audio_failed"),
        "the download's dialog at its end",
        30000,
      );
      assert.equal(title, fr("download.langue_is_downloaded"));
      const folder = path.join(
        fx.app.downloadsDir,
        "Aurenttolmar/Sermons/fr/fr",
      );
      const kept = readdirSync(folder).filter((f) => f.startsWith("Lampe_"));
      assert.equal(kept.length, 1, `one kept recording: ${kept.join(", ")}`);
      const name = kept[0]!;
      assert.match(
        name,
        /^Lampe_La_lampe_sur_le_chandelier_\w+_[0-9a-f]{8}\.mp3$/,
      );
      assert.equal(Buffer.byteLength(name), 200 + ".mp3".length);
      assert.ok(existsSync(path.join(folder, name)));
      assert.ok(
        readFileSync(path.join(folder, name)).equals(readFileSync(served)),
      );
      await pointerClick(
        browser,
        `//div[@role="dialog"]//button[.="${fr("button.close")}"]`,
        "Close",
      );
      await waitForElement(browser, '[role="dialog"]', "the dialog", {
        state: "gone",
      });
    },
  );

  scenario(
    "a verse's link styled to cover the reading pane catches no click: the verses and the header get them",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const styleOf = () =>
        browser.execute(() => {
          const a = document.querySelector(
            'article[data-verse="8"] a[href="https://elsewhere.example/"]',
          );
          return a ? { style: a.getAttribute("style") } : null;
        });
      const link = await eventually(
        styleOf,
        (found) => found !== null,
        "the link of verse 8",
      );
      // A click in the middle of the reading pane, then one on the header's hymns link.
      const hymns = `//header//a[.="${fr("home.hymns")}"]`;
      const point = await centreOf(browser, hymns, "the hymns link");
      const pane = await centreOf(
        browser,
        'article[data-verse="4"]',
        "verse 4",
      );
      const onTop = `on top: ${await topmostAt(browser, pane)}, ${await topmostAt(browser, point)}`;
      await pointerClickAt(browser, pane);
      await pointerClickAt(browser, point);
      // A moment for a wrongly caught click to reach the desktop.
      await new Promise((r) => setTimeout(r, 1000));
      assert.equal(
        fx.opener.calls(),
        "",
        `nothing handed to the desktop (${onTop})`,
      );
      await expectHash(
        browser,
        "#/hymns",
        `the click reached the hymns link (${onTop})`,
      );
      // The link stays, stripped of its style.
      assert.deepEqual(link, { style: null });
    },
  );
});
