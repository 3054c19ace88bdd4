// The reader's own marks in the real application at 1024 × 700, in French, with the mouse: a
// phrase of verse 3 of sermon 1 chosen by dragging across it, highlighted and noted; after a
// restart on the same home it is still drawn with its note; the panel finds it and opens the
// sermon at its verse; its words readable on its colour in both themes; deleted after "Delete?"
// and brought back with Undo; other words copied with their reference.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import { after, before, describe } from "node:test";

import { launchApp, removeHome, type RunningApp } from "./support/app";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import { text, waitForElement } from "./support/page-texts";
import { pressWhenShown } from "./support/pointer";
import {
  expectReaderTitle,
  expectVerseCentredAndMarked,
  expectWindowSettled,
} from "./support/reader";
import { eventually, scenario } from "./support/scenario";
import { selectWithMouse } from "./support/text-selection";
import { toggleTheme } from "./support/theme";

const fr = (key: string) => text("fr", key);
const PHRASE = "la lumière ne fait pas de bruit";
const NOTE = "À relire dimanche";
const SERMON_1 = "Lumière (Tl.1) : La lumière qui ne s'éteint pas";

interface StoredMark {
  id: string;
  kind: string;
  sermon: number;
  verse: number;
  start: number;
  end: number;
  quote: string;
  color: number | null;
  note: string | null;
  created: number;
}

/** What verse `n` draws as marks: each mark element's text. */
function drawnIn(app: RunningApp, n: number): Promise<string[]> {
  return app.browser.execute(
    (verse: number) =>
      [
        ...document.querySelectorAll(
          `article[data-verse="${verse}"] mark[data-mark-id]`,
        ),
      ].map((m) => m.textContent ?? ""),
    n,
  );
}

const drawnSoon = (
  app: RunningApp,
  n: number,
  expected: string[],
  what: string,
) =>
  eventually(
    () => drawnIn(app, n),
    (d) => JSON.stringify(d) === JSON.stringify(expected),
    what,
  );

describe("marks in the reader, with the mouse", () => {
  let content: ContentService;
  let app: RunningApp | undefined;
  let home: string | undefined;
  const current = () => app;
  const running = () => {
    if (!app) throw new Error("the application did not start");
    return app;
  };
  const launch = async () => {
    app = await launchApp({
      home,
      screen: { width: 1024, height: 700 },
      env: { TOLMAR_CONTENT_API: content.url },
    });
    home = app.home;
  };
  const marks = () =>
    running().invoke<StoredMark[]>("plugin:user|marks_list", { lang: "fr-fr" });
  const selector = (label: string) => `button[aria-label="${label}"]`;
  /** A press on verse 3's highlight opens it: answers its note's field. */
  const openHighlight = async () => {
    const { browser } = running();
    await pressWhenShown(
      browser,
      'article[data-verse="3"] mark[data-mark-id]',
      "the highlight",
    );
    return waitForElement(
      browser,
      '[data-testid="mark-dialog"] textarea',
      "the note",
    );
  };

  before(async () => {
    content = await startContentService();
    await launch();
  });
  after(async () => {
    await app?.close();
    await content?.stop();
    if (home) removeHome(home);
  });

  scenario(
    "a phrase of verse 3 chosen with the mouse is highlighted and noted",
    current,
    async () => {
      const { browser } = running();
      await pressWhenShown(
        browser,
        'button[aria-label="Français"]',
        "the French flag",
      );
      await expectReaderTitle(browser, SERMON_1);
      assert.equal(await selectWithMouse(browser, 3, PHRASE), PHRASE);
      await pressWhenShown(
        browser,
        selector(
          text("fr", "marks.highlight_in").replace(
            "{{colour}}",
            fr("marks.colour_green"),
          ),
        ),
        "the bar's green",
      );
      await drawnSoon(running(), 3, [PHRASE], "the green highlight in verse 3");
      const [stored] = await marks();
      assert.deepEqual(
        { ...stored, id: undefined, created: undefined },
        {
          ...stored,
          id: undefined,
          created: undefined,
          kind: "highlight",
          sermon: 1,
          verse: 3,
          start: 26,
          end: 57,
          quote: PHRASE,
          color: 1,
          note: null,
        },
      );

      // A click on the highlight opens it; the note is typed and saved.
      const field = await openHighlight();
      await field.setValue(NOTE);
      await pressWhenShown(
        browser,
        `//*[@data-testid="mark-dialog"]//button[.="${fr("marks.save")}"]`,
        "Save",
      );
      await eventually(
        marks,
        (m) => m[0]?.note === NOTE,
        "the note in the user store",
      );
    },
  );

  scenario(
    "after a restart on the same home, the highlight and its note are still there",
    current,
    async () => {
      const before = await marks();
      await running().close();
      app = undefined;
      await launch();
      const { browser } = running();
      // The language chosen before is kept; the reader may need its sermon opened again.
      await eventually(
        () => browser.execute(() => location.hash),
        (h) => h.length > 0,
        "the first screen",
      );
      if (!(await browser.execute(() => location.hash)).startsWith("#/sermons"))
        await pressWhenShown(
          browser,
          'button[aria-label="Français"]',
          "the French flag",
        );
      await expectReaderTitle(browser, SERMON_1);
      await drawnSoon(
        running(),
        3,
        [PHRASE],
        "the highlight after the restart",
      );
      // The sermon returns to where it was left before anything is pressed in it.
      await expectWindowSettled(browser);
      assert.deepEqual(await marks(), before);
      const field = await openHighlight();
      assert.equal(await field.getValue(), NOTE);
      await browser.keys("Escape");
      await waitForElement(
        browser,
        '[data-testid="mark-dialog"]',
        "the dialog",
        { state: "gone" },
      );
    },
  );

  scenario(
    "the highlight's words stay readable on its colour in both themes",
    current,
    async () => {
      const contrast = () =>
        running().browser.execute(() => {
          const rgb = (css: string) =>
            (css.match(/[\d.]+/g) ?? []).slice(0, 3).map(Number);
          const lum = (css: string) => {
            const [r, g, b] = rgb(css).map((c) => {
              const v = c / 255;
              return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
            });
            return 0.2126 * r! + 0.7152 * g! + 0.0722 * b!;
          };
          const mark = document.querySelector(
            'article[data-verse="3"] mark[data-mark-id]',
          )!;
          const style = getComputedStyle(mark);
          const [a, b] = [lum(style.color), lum(style.backgroundColor)].sort(
            (x, y) => x - y,
          );
          return (b! + 0.05) / (a! + 0.05);
        });
      assert.ok((await contrast()) >= 7, `light theme: ${await contrast()}`);
      await toggleTheme(running(), true, "fr");
      assert.ok((await contrast()) >= 7, `dark theme: ${await contrast()}`);
      await toggleTheme(running(), false, "fr");
    },
  );

  scenario(
    "the panel lists the mark and opens its sermon at its verse",
    current,
    async () => {
      const { browser } = running();
      // Another sermon first, so opening the mark has somewhere to go.
      const number = await waitForElement(
        browser,
        'input[placeholder="N° Sermon"]',
        "the navigator's sermon number",
      );
      await number.setValue("2");
      await eventually(
        () =>
          browser.execute(
            () =>
              document.querySelector('[data-testid="reader-band"] h1')
                ?.textContent ?? "",
          ),
        (t) => t.includes("(Tl.2)"),
        "sermon 2 in the reader",
      );
      await pressWhenShown(
        browser,
        selector(fr("marks.panel")),
        "the panel's button",
      );
      const panel = '[data-testid="marks-panel"]';
      await waitForElement(browser, panel, "the panel");
      const filter = await waitForElement(
        browser,
        `${panel} input[type="search"]`,
        "the panel's words",
      );
      await filter.setValue("BRUIT");
      const row = `${panel} li button`;
      await eventually(
        () =>
          browser.execute(
            (s: string) =>
              [...document.querySelectorAll(s)].map((b) => b.textContent ?? ""),
            row,
          ),
        (rows) =>
          rows.length === 1 &&
          rows[0]!.includes(PHRASE) &&
          rows[0]!.includes(NOTE),
        "the one mark found by its words",
      );
      await pressWhenShown(browser, row, "the mark in the panel");
      await waitForElement(browser, panel, "the panel", { state: "gone" });
      await expectReaderTitle(browser, SERMON_1);
      // Marked and brought to the middle of the window, its smooth scroll ended.
      await expectVerseCentredAndMarked(browser, 3);
      await eventually(
        () =>
          browser.execute(
            () =>
              (document.activeElement as HTMLElement | null)?.dataset.verse ??
              "",
          ),
        (v) => v === "3",
        "the focus on verse 3",
      );
    },
  );

  scenario(
    "a mark is deleted only after Delete?, and Undo brings it back",
    current,
    async () => {
      const { browser } = running();
      const [kept] = await marks();
      await openHighlight();
      await pressWhenShown(
        browser,
        `//*[@data-testid="mark-dialog"]//button[.="${fr("marks.delete")}"]`,
        "Delete",
      );
      await waitForElement(
        browser,
        `//*[@role="alertdialog" or @role="dialog"][.//*[.="${fr("marks.delete_question")}"]]`,
        "Delete?",
      );
      assert.equal(
        (await marks()).length,
        1,
        "nothing deleted before the answer",
      );
      await pressWhenShown(
        browser,
        `//button[.="${fr("button.confirm")}"]`,
        "Confirm",
      );
      await drawnSoon(running(), 3, [], "the highlight gone");
      assert.deepEqual(await marks(), []);
      await pressWhenShown(
        browser,
        `//*[@data-testid="mark-undo"]//button[.="${fr("marks.undo")}"]`,
        "Undo",
      );
      await drawnSoon(running(), 3, [PHRASE], "the highlight back");
      const [back] = await marks();
      assert.equal(back?.id, kept?.id);
      assert.equal(back?.created, kept?.created);
      assert.equal(back?.note, NOTE);
    },
  );

  scenario(
    "Copy puts the chosen words on the clipboard with their reference",
    current,
    async () => {
      const { browser } = running();
      // What the page's copy puts on the clipboard, read as the event leaves the page.
      await browser.execute(() => {
        const w = window as unknown as { copied?: string };
        window.addEventListener("copy", (event) => {
          w.copied = event.clipboardData?.getData("text/plain");
        });
      });
      const words = "tout le monde la voit";
      assert.equal(await selectWithMouse(browser, 3, words), words);
      await pressWhenShown(browser, selector(fr("marks.copy")), "Copy");
      await eventually(
        () =>
          browser.execute(
            () => (window as unknown as { copied?: string }).copied ?? "",
          ),
        (copied) => copied === `${words} — Lumière (Tl.1) v.3`,
        "the words and their reference copied",
      );
      // Copying leaves no mark behind.
      assert.equal((await marks()).length, 1);
    },
  );
});
