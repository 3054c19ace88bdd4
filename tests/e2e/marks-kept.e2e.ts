// The reader's marks through content updates, an export and an import, in the real application at
// 1024 × 700 with the mouse: a phrase of verse 3 highlighted and noted; French updated from the
// language menu to a text where verse 3 gained a sentence before the phrase → the highlight is on
// the same words; the PDF with notes shows the note; French updated to a text without the phrase
// → the panel lists the mark as not found, with its quote; the export made from the panel before
// the updates, imported from the panel into a new home (its French the original) → the same marks.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import {
  copyFileSync,
  existsSync,
  mkdtempSync,
  readFileSync,
  rmSync,
} from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe } from "node:test";

import { launchApp, removeHome, type RunningApp } from "./support/app";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import { text, waitForElement } from "./support/page-texts";
import { pressWhenShown } from "./support/pointer";
import { expectReaderTitle } from "./support/reader";
import { eventually, scenario } from "./support/scenario";
import { makeStandInOpener } from "./support/stand-in-opener";
import { selectWithMouse } from "./support/text-selection";

const fr = (key: string) => text("fr", key);
const PHRASE = "la lumière ne fait pas de bruit";
const NOTE = "À relire dimanche";
const ADDED = "Une phrase nouvelle ouvre ce verset. ";
const SERMON_1 = "Lumière (Tl.1) : La lumière qui ne s'éteint pas";
const button = (label: string) => `button[aria-label="${label}"]`;
const PANEL = '[data-testid="marks-panel"]';

interface StoredMark {
  id: string;
  kind: string;
  color: number | null;
  created: number;
  verse: number;
  start: number;
  end: number;
  quote: string;
  note: string | null;
  placed: boolean;
}

describe("marks kept through content updates, an export and an import", () => {
  let content: ContentService;
  let app: RunningApp | undefined;
  let scratch: string;
  const homes: string[] = [];
  const opener = makeStandInOpener();
  let exported: StoredMark[] = [];
  const exportFile = () => path.join(scratch, "marks.json");
  const current = () => app;
  const running = () => {
    if (!app) throw new Error("the application did not start");
    return app;
  };
  const launch = async (home?: string) => {
    app = await launchApp({
      home,
      screen: { width: 1024, height: 700 },
      env: { TOLMAR_CONTENT_API: content.url, PATH: opener.path },
    });
    if (!homes.includes(app.home)) homes.push(app.home);
  };
  const marks = () =>
    running().invoke<StoredMark[]>("plugin:user|marks_list", { lang: "fr-fr" });
  const served = () => path.join(content.dataDir, "fr/vigil9q4x_fr.db");
  const drawnIn = (n: number) =>
    running().browser.execute(
      (verse: number) =>
        [
          ...document.querySelectorAll(
            `article[data-verse="${verse}"] mark[data-mark-id]`,
          ),
        ].map((m) => m.textContent ?? ""),
      n,
    );

  /** Serves French with `sql` run over the original text, and updates it from the language menu. */
  const updateFrench = async (sql: string, why: string) => {
    const { browser } = running();
    const file = path.join(scratch, "fr.db");
    copyFileSync(path.join(scratch, "original.db"), file);
    execFileSync("sqlite3", [file, sql]);
    copyFileSync(file, served());
    // The installed copy counts as released long ago, so the menu offers the update.
    await browser.execute(() =>
      localStorage.setItem(
        "languesLastUpdates",
        JSON.stringify([
          { langue: "fr-fr", updated_at: "2000-01-01T00:00:00Z" },
        ]),
      ),
    );
    const installed = path.join(running().dataDir, "fr/vigil9q4x_fr.db");
    const before = readFileSync(installed);
    const update = button(`${fr("home.update_button_message")} Français`);
    await eventually(
      async () => {
        if (await (await browser.$(update)).isDisplayed()) {
          await pressWhenShown(browser, update, "French's update");
          return true;
        }
        await pressWhenShown(
          browser,
          button(fr("home.lng")),
          "the language menu",
        );
        await new Promise((r) => setTimeout(r, 300));
        return false;
      },
      (pressed) => pressed,
      why,
    );
    await eventually(
      async () => !readFileSync(installed).equals(before),
      (replaced) => replaced,
      `${why}: the new French database in place`,
      30000,
    );
    // The download's dialog and the menu, closed as a user closes them.
    const dialog = `//*[@role="dialog" or @role="alertdialog"]`;
    await eventually(
      async () => {
        const close = await browser.$(
          `${dialog}//button[.="${fr("button.close")}"]`,
        );
        if (await close.isExisting())
          await pressWhenShown(browser, close.selector as string, "Close");
        else if (await (await browser.$(dialog)).isExisting())
          await browser.keys("Escape");
        await new Promise((r) => setTimeout(r, 300));
        return browser.$(dialog).isExisting();
      },
      (open) => !open,
      `${why}: its dialogs closed`,
    );
  };

  before(async () => {
    scratch = mkdtempSync(path.join(os.tmpdir(), "tolmar-e2e-marks-kept-"));
    content = await startContentService();
    copyFileSync(served(), path.join(scratch, "original.db"));
    await launch();
  });
  after(async () => {
    await app?.close();
    await content?.stop();
    for (const home of homes) removeHome(home);
    rmSync(scratch, { recursive: true, force: true });
  });

  scenario(
    "a phrase of verse 3 highlighted and noted with the mouse",
    current,
    async () => {
      const { browser } = running();
      await pressWhenShown(browser, button("Français"), "the French flag");
      await expectReaderTitle(browser, SERMON_1);
      assert.equal(await selectWithMouse(browser, 3, PHRASE), PHRASE);
      await pressWhenShown(
        browser,
        button(
          fr("marks.highlight_in").replace(
            "{{colour}}",
            fr("marks.colour_green"),
          ),
        ),
        "the bar's green",
      );
      await eventually(
        () => drawnIn(3),
        (d) => d.join() === PHRASE,
        "the highlight",
      );
      await pressWhenShown(
        browser,
        'article[data-verse="3"] mark[data-mark-id]',
        "the highlight",
      );
      const field = await waitForElement(
        browser,
        '[data-testid="mark-dialog"] textarea',
        "the note",
      );
      await field.setValue(NOTE);
      await pressWhenShown(
        browser,
        `//*[@data-testid="mark-dialog"]//button[.="${fr("marks.save")}"]`,
        "Save",
      );
      await eventually(marks, (m) => m[0]?.note === NOTE, "the note kept");
    },
  );

  scenario(
    "exported from the panel to a marks file under Downloads",
    current,
    async () => {
      const { browser, downloadsDir } = running();
      exported = await marks();
      await pressWhenShown(
        browser,
        button(fr("marks.panel")),
        "the panel's button",
      );
      await pressWhenShown(
        browser,
        `//*[@data-testid="marks-panel"]//button[.="${fr("marks_io.export")}"]`,
        "Export marks",
      );
      const file = path.join(
        downloadsDir,
        `Aurenttolmar/Marks/marks-${new Date().toISOString().slice(0, 10)}.json`,
      );
      await eventually(
        () => existsSync(file),
        (there) => there,
        "the marks file",
      );
      const written = JSON.parse(readFileSync(file, "utf8")) as {
        format: string;
        version: number;
        marks: StoredMark[];
      };
      assert.deepEqual(
        [written.format, written.version],
        ["zevozad-tolmar-marks", 1],
      );
      assert.deepEqual(written.marks, exported);
      copyFileSync(file, exportFile());
      // The message, then the panel, closed as a user closes them.
      const said = fr("marks_io.exported")
        .replace("{{count}}", "1")
        .replace("{{path}}", "Aurenttolmar/Marks/");
      const message = `//*[@role="alertdialog" or @role="dialog"][contains(., "${said.slice(0, said.indexOf("Aurenttolmar"))}")]`;
      await waitForElement(browser, message, "the export's message");
      await pressWhenShown(
        browser,
        `${message}//button[.="${fr("button.close")}"]`,
        "Close",
      );
      await waitForElement(browser, message, "the export's message", {
        state: "gone",
      });
      await browser.keys("Escape");
      await waitForElement(browser, PANEL, "the panel", { state: "gone" });
    },
  );

  scenario(
    "French updated with a sentence before the phrase: the highlight stays on the same words",
    current,
    async () => {
      const [before] = await marks();
      await updateFrench(
        `UPDATE verses SET content = '${ADDED}' || content WHERE number = 3 AND ` +
          "sermon_id = (SELECT id FROM sermons WHERE number = 1);",
        "the first update",
      );
      const [moved] = await eventually(
        marks,
        (m) => m[0]?.start === before!.start + ADDED.length,
        "the mark placed again after the added sentence",
        30000,
      );
      // The same mark on the same words: only where they stand, and their context, changed.
      const kept = (m: StoredMark) =>
        Object.fromEntries(
          (
            [
              "id",
              "kind",
              "verse",
              "quote",
              "note",
              "color",
              "created",
            ] as const
          ).map((k) => [k, m[k]]),
        );
      assert.deepEqual(kept(moved!), kept(before!));
      assert.equal(moved!.placed, true);
      assert.equal(moved!.end - moved!.start, PHRASE.length);
      await expectReaderTitle(running().browser, SERMON_1);
      await eventually(
        async () => ({
          drawn: await drawnIn(3),
          text: await running().browser.execute(
            () =>
              document.querySelector(
                'article[data-verse="3"] [data-verse-text]',
              )?.textContent ?? "",
          ),
        }),
        (v) => v.text.startsWith(ADDED.trim()) && v.drawn.join() === PHRASE,
        "the new verse 3 drawn with the highlight on the phrase",
        20000,
      );
    },
  );

  scenario(
    "the PDF with notes holds the note below its verse",
    current,
    async () => {
      const { browser } = running();
      const calls = () => opener.calls().split("\n").filter(Boolean);
      const seen = calls().length;
      await pressWhenShown(
        browser,
        `[data-testid="reader-band"] ${button(fr("marks_io.pdf_with_marks"))}`,
        "the band's PDF with notes",
      );
      const [file] = (
        await eventually(calls, (c) => c.length > seen, "the PDF opened")
      ).slice(seen);
      const pdf = execFileSync("pdftotext", ["-layout", file!, "-"], {
        encoding: "utf8",
      }).replace(/\s+/g, " ");
      assert.ok(
        pdf.includes(`“${PHRASE}” — ${fr("marks_io.pdf_note")}: ${NOTE}`),
        pdf,
      );
    },
  );

  scenario(
    "French updated without the phrase: the panel lists the mark as not found, with its quote",
    current,
    async () => {
      await updateFrench(
        `UPDATE verses SET content = replace(content, '${PHRASE}', 'le jour se lève');`,
        "the second update",
      );
      await eventually(
        marks,
        (m) => m[0]?.placed === false,
        "the mark unplaced",
        30000,
      );
      assert.equal((await marks())[0]!.quote, PHRASE);
      const { browser } = running();
      await eventually(
        () => drawnIn(3),
        (d) => d.length === 0,
        "no highlight left drawn",
      );
      await pressWhenShown(
        browser,
        button(fr("marks.panel")),
        "the panel's button",
      );
      await eventually(
        () =>
          browser.execute(
            (s: string) =>
              [...document.querySelectorAll(s)].map((b) => b.textContent ?? ""),
            `${PANEL} li button`,
          ),
        (rows) =>
          rows.length === 1 &&
          rows[0]!.includes(PHRASE) &&
          rows[0]!.includes(fr("marks.unplaced")),
        "the mark listed as not found",
      );
    },
  );

  scenario(
    "the marks file imported from the panel into a new home: the same marks",
    current,
    async () => {
      await running().close();
      app = undefined;
      await launch();
      const { browser } = running();
      await pressWhenShown(browser, button("Français"), "the French flag");
      await expectReaderTitle(browser, SERMON_1);
      assert.deepEqual(await marks(), []);
      await pressWhenShown(
        browser,
        button(fr("marks.panel")),
        "the panel's button",
      );
      const picker = await browser.$("input[data-marks-import]");
      await picker.waitForExist();
      // The path as the desktop's file chooser hands it to the page.
      await picker.addValue(exportFile());
      const said = fr("marks_io.imported")
        .replace("{{added}}", "1")
        .replace("{{skipped}}", "0");
      await waitForElement(
        browser,
        `//*[contains(text(), "${said}")]`,
        "the import's outcome",
      );
      assert.deepEqual(await marks(), exported);
      await eventually(
        () => drawnIn(3),
        (d) => d.join() === PHRASE,
        "the imported highlight drawn",
      );
    },
  );
});
