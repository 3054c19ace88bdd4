// The sermon navigator and the verse search as a French reader uses them, in the real application
// against the local content service: the list, the number fields and their pause, the verse
// search from another screen, and a recording kept from the navigator then played offline.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { describe } from "node:test";

import { Key } from "webdriverio";

import { withAppAndContent } from "./support/app-with-content";
import { frenchSermonLines, navigatorLines } from "./support/navigator";
import {
  clickWhenShown,
  expectHash,
  text,
  waitForElement,
} from "./support/page-texts";
import { makeTone, settingsMediaBase, waitForPlayback } from "./support/player";
import {
  expectReaderTitle,
  expectVerseCentredAndMarked,
  rewriteMediaAddresses,
} from "./support/reader";
import { eventually, scenario } from "./support/scenario";

const fr = (key: string) => text("fr", key);
const NAVIGATOR = `nav[aria-label="${fr("home.sermon")}"]`;
// Sermon 6's recording, sent slowly enough for its progress to be seen.
const AUDIO_BYTES_PER_SECOND = 20000;

describe("the sermon navigator and the verse search, in French", () => {
  let served = "";

  const fx = withAppAndContent({
    content: { testFaults: true },
    prepare(content) {
      served = path.join(content.filesDir, "audio/fr/tl-06.mp3");
      mkdirSync(path.dirname(served), { recursive: true });
      makeTone(served, 20, 520);
    },
    ready(app, content) {
      // The installed French database points its recordings at the content service.
      const installed = path.join(app.dataDir, "fr/vigil9q4x_fr.db");
      rewriteMediaAddresses(installed, `${content.url}/files/`);
      execFileSync("sqlite3", [
        installed,
        `UPDATE sermons SET audio = audio || '?slow=${AUDIO_BYTES_PER_SECOND}' WHERE number = 6`,
      ]);
    },
  });

  scenario(
    "choosing French lists the French sermons in the navigator",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await clickWhenShown(
        browser,
        'button[aria-label="Français"]',
        "the French flag",
      );
      await expectHash(browser, "#/sermons", "the French flag opens #/sermons");
      const expected = frenchSermonLines();
      const lines = await eventually(
        () => navigatorLines(browser),
        (l) => l.length === expected.length,
        "the French sermons listed",
      );
      assert.deepEqual(lines, expected);
      await expectReaderTitle(
        browser,
        "Lumière (Tl.1) : La lumière qui ne s'éteint pas",
      );
    },
  );

  scenario(
    'typing "1" then "2" in the sermon number shows sermon 12 once typing pauses, and only it',
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const field = await browser.$('input[placeholder="N° Sermon"]');
      await field.click();
      await browser.keys(["Control", "a"]);
      await browser.keys(["3"]);
      await expectReaderTitle(
        browser,
        "Chemin (Tl.3) : Le chemin étroit de la patience",
      );

      // Every title the reader shows from now on, and when the field last changed.
      await browser.execute(() => {
        const w = window as unknown as {
          __titles: { at: number; title: string }[];
          __lastInput: number;
        };
        w.__titles = [];
        w.__lastInput = 0;
        const input = document.querySelector('input[placeholder="N° Sermon"]')!;
        input.addEventListener("input", () => {
          w.__lastInput = performance.now();
        });
        let shown = "";
        new MutationObserver(() => {
          const title =
            document.querySelector('[data-testid="reader-band"] h1')
              ?.textContent ?? "";
          if (title !== "" && title !== shown) {
            shown = title;
            w.__titles.push({ at: performance.now(), title });
          }
        }).observe(document.body, {
          subtree: true,
          childList: true,
          characterData: true,
        });
      });
      await browser.keys(["Control", "a"]);
      await browser.keys(["Backspace", "1", "2"]);
      await expectReaderTitle(
        browser,
        "Maison (Tl.12) : La maison aux douze portes",
      );
      const seen = await browser.execute(() => {
        const w = window as unknown as {
          __titles: { at: number; title: string }[];
          __lastInput: number;
        };
        return { titles: w.__titles, lastInput: w.__lastInput };
      });
      assert.deepEqual(
        seen.titles.map((t) => t.title),
        ["Maison (Tl.12) : La maison aux douze portes"],
        "sermon 1 was never shown on the way",
      );
      const waited = seen.titles[0]!.at - seen.lastInput;
      console.log(
        `# sermon 12 shown ${Math.round(waited)} ms after the last keystroke`,
      );
      assert.ok(waited >= 300, `shown ${waited} ms after the last keystroke`);
    },
  );

  scenario(
    'verse "15" on sermon 12, which has 12 verses, says so in a dialog',
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const field = await browser.$('input[placeholder="N° Verse"]');
      await field.click();
      await browser.keys(["1", "5"]);
      const dialog = await eventually(
        () =>
          browser.execute(() => {
            const d = document.querySelector('[role="dialog"]');
            return d
              ? {
                  title: d.querySelector("h2")?.textContent ?? "",
                  text: d.textContent ?? "",
                }
              : null;
          }),
        (d) => d !== null,
        "the verse dialog",
      );
      assert.deepEqual(dialog, {
        title: fr("home.search_not_found_title"),
        text:
          fr("home.search_not_found_title") +
          `Maison ${fr("home.search_not_found_vers_message")} 15` +
          fr("button.close"),
      });
      await browser
        .$(`//div[@role="dialog"]//button[.="${fr("button.close")}"]`)
        .click();
      await eventually(
        () => browser.$('[role="dialog"]').isExisting(),
        (open) => !open,
        "the dialog closes",
      );
    },
  );

  scenario(
    'the verse search for "(" from the hymns screen marks it and opens the chosen verse',
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await clickWhenShown(
        browser,
        `//header//a[.="${fr("home.hymns")}"]`,
        "the hymns link",
      );
      await expectHash(browser, "#/hymns", "the hymns screen");
      await clickWhenShown(
        browser,
        `header button[aria-label="${fr("button.search")}"]`,
        "the verse search button",
      );
      await waitForElement(
        browser,
        '[role="dialog"] input[role="searchbox"]',
        "the verse search field",
      );
      await browser.keys(["("]);
      const hits = await eventually(
        () =>
          browser.execute(() =>
            [...document.querySelectorAll('[role="dialog"] li')].map((li) => ({
              text: li.textContent ?? "",
              marks: [...li.querySelectorAll("mark")].map((m) => m.textContent),
            })),
          ),
        (h) => h.length > 0,
        "the hits",
      );
      assert.equal(hits.length, 1);
      assert.match(hits[0]!.text, /^\[t2\.v2\] Une parole semée .*\(/);
      assert.deepEqual(hits[0]!.marks, ["("]);
      // The count follows the first page of hits.
      await eventually(
        () =>
          browser.execute(
            () =>
              document.querySelector('[role="dialog"] [role="status"]')
                ?.textContent ?? "",
          ),
        (status) => status === fr("search.hits").replace("{{count}}", "1"),
        "the number of hits",
      );

      await browser.$('[role="dialog"] li button').click();
      await expectHash(
        browser,
        "#/sermons",
        "the chosen verse opens the reader",
      );
      await expectReaderTitle(
        browser,
        "Parole (Tl.2) : La parole semée au matin",
      );
      await expectVerseCentredAndMarked(browser, 2);
    },
  );

  scenario(
    "the navigator's controls and the verse search are used with the keyboard, each control with a visible focus ring",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const focused = () =>
        browser.execute(() => {
          const e = document.activeElement as HTMLElement;
          return {
            name:
              e.getAttribute("aria-label") ??
              e.getAttribute("placeholder") ??
              e.textContent ??
              "",
            // The ring is a box shadow; the browser's own outline alone does not count.
            ring: getComputedStyle(e).boxShadow !== "none",
          };
        });
      await browser.execute((nav: string) => {
        (
          document.querySelector(`${nav} input[type="range"]`) as HTMLElement
        ).focus();
      }, NAVIGATOR);
      const seen: { name: string; ring: boolean }[] = [];
      for (let i = 0; i < 5; i++) {
        await browser.keys(["Tab"]);
        seen.push(await focused());
      }
      const first = {
        name: "Lumière (Tl.1), 1984-02-12, La lumière qui ne s'éteint pas, Prédication du dimanche matin",
        ring: true,
      };
      assert.deepEqual(seen, [
        { name: fr("button.sort_asc"), ring: true },
        { name: "N° Sermon", ring: true },
        { name: "N° Verse", ring: true },
        { name: fr("button.search"), ring: true },
        first,
      ]);
      // The list is one Tab stop: the next one is the header's.
      await browser.keys(["Tab"]);
      assert.ok(
        await browser.execute(
          () => document.activeElement?.closest("header") !== null,
        ),
        "Tab goes from the list to the header",
      );
      await browser
        .action("key")
        .down(Key.Shift)
        .down(Key.Tab)
        .up(Key.Tab)
        .up(Key.Shift)
        .perform();
      assert.deepEqual(await focused(), first);
      // Right goes through the sermon's audio controls, Left back, Down to the next sermon.
      const moves: { name: string; ring: boolean }[] = [];
      for (const key of [
        Key.ArrowRight,
        Key.ArrowRight,
        Key.ArrowLeft,
        Key.ArrowLeft,
        Key.ArrowDown,
      ]) {
        await browser.keys([key]);
        moves.push(await focused());
      }
      assert.deepEqual(moves, [
        {
          name: `${fr("button.play")} Lumière : La lumière qui ne s'éteint pas`,
          ring: true,
        },
        { name: fr("button.audio"), ring: true },
        {
          name: `${fr("button.play")} Lumière : La lumière qui ne s'éteint pas`,
          ring: true,
        },
        first,
        {
          name: "Parole (Tl.2), 1984-05-06, La parole semée au matin, Réunion de l'après-midi",
          ring: true,
        },
      ]);

      // The verse search: opened with Enter, its hits reached with the arrows and read out.
      await browser.execute(() =>
        (
          document.querySelector(
            'header button[aria-haspopup="dialog"][aria-label="Chercher"]',
          ) as HTMLElement
        ).focus(),
      );
      await browser.keys(["Enter"]);
      await eventually(
        focused,
        (f) => f.name === fr("button.search") && f.ring,
        "the search field focused",
      );
      await browser
        .$('[role="dialog"] input[role="searchbox"]')
        .setValue("lumière");
      await eventually(
        () =>
          browser.execute(
            () =>
              document.querySelector('[role="dialog"] [role="status"]')
                ?.textContent ?? "",
          ),
        (t) => t === fr("search.hits").replace("{{count}}", "3"),
        "the number of hits read out",
      );
      await browser.keys(["ArrowDown"]);
      assert.deepEqual(await focused(), {
        name: "[t1.v8] Que cette lumière vous accompagne toute la semaine. Amen.",
        ring: true,
      });
      await browser.keys(["ArrowDown"]);
      assert.match((await focused()).name, /^\[t1\.v3\]/);
      await browser.keys(["Enter"]);
      await expectReaderTitle(
        browser,
        "Lumière (Tl.1) : La lumière qui ne s'éteint pas",
      );
      await expectVerseCentredAndMarked(browser, 3);
    },
  );

  scenario(
    "a recording downloaded from the navigator turns its icon orange and plays from disk with the service stopped",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const kept = path.join(
        fx.app.downloadsDir,
        "Aurenttolmar/Sermons/fr/fr/Lampe_La_lampe_sur_le_chandelier.mp3",
      );
      const item = `//nav[@aria-label="${fr("home.sermon")}"]//li[.//button[starts-with(normalize-space(.), "Lampe (Tl.6)")]]`;
      const icon = () =>
        browser
          .$(
            `${item}//button[@aria-label="${fr("button.audio")}"]//*[name()="svg"]`,
          )
          .getAttribute("class");
      assert.match(await icon(), /text-ocean/);

      await clickWhenShown(
        browser,
        `${item}//button[@aria-label="${fr("button.audio")}"]`,
        "the download button of sermon 6",
      );
      const percent = await eventually(
        () =>
          browser.execute(() => {
            const d = document.querySelector('[role="dialog"]');
            return (
              [...(d?.querySelectorAll("span, p, div") ?? [])]
                .map((e) => e.textContent ?? "")
                .find((t) => /^\d+%$/.test(t)) ?? ""
            );
          }),
        (t) => Number.parseInt(t, 10) > 0 && Number.parseInt(t, 10) < 100,
        "the download's percent in its dialog",
      );
      console.log(`# percent seen: ${percent}`);
      await eventually(
        () =>
          browser.execute(
            () =>
              document.querySelector('[role="dialog"] h2')?.textContent ?? "",
          ),
        (t) => t === fr("download.langue_is_downloaded"),
        "the download complete",
        20000,
      );
      await browser
        .$(`//div[@role="dialog"]//button[.="${fr("button.close")}"]`)
        .click();
      await eventually(
        icon,
        (c) => /text-orange-500/.test(c),
        "the orange icon",
      );
      assert.ok(existsSync(kept), "the recording is kept under Downloads");
      assert.ok(readFileSync(kept).equals(readFileSync(served)));

      const mediaBase = await settingsMediaBase(fx.app);
      // Stopping twice is harmless: the set-up stops it again at the end.
      await fx.content.stop();
      await clickWhenShown(
        browser,
        `${item}//button[@aria-label="${fr("button.play")} Lampe : La lampe sur le chandelier"]`,
        "the play button of sermon 6",
      );
      const playing = await waitForPlayback(browser, (s) =>
        s.startsWith(mediaBase),
      );
      assert.match(playing.src, /Lampe_La_lampe_sur_le_chandelier\.mp3$/);
    },
  );
});
