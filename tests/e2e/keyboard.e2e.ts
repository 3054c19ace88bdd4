// Every screen without a mouse: keys pressed as a person presses them (WebDriver key actions),
// with what has the focus read back from the page.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import path from "node:path";
import { after, before, describe } from "node:test";

import { Key } from "webdriverio";

import { launchApp, removeHome, type RunningApp } from "./support/app";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import {
  expectHash,
  landingFlags,
  navigationKeys,
  text,
  waitForElement,
} from "./support/page-texts";
import { resourcesDir } from "./support/paths";
import {
  audioFigures,
  makeTone,
  playFromDownloadsMenu,
  recordWithoutFile,
  sermonsWithAudio,
  waitForPlayback,
} from "./support/player";
import { eventually, scenario } from "./support/scenario";

interface Focused {
  label: string;
  tag: string;
  inHeader: boolean;
  sermonChoice: boolean;
  /** Inside the navigator's list of sermons. */
  inSermonList: boolean;
  /** The verse block that has the focus, by its number. */
  verse: string | null;
  /** The skip link's target, or the player bar's id, when focus is in it. */
  region: string | null;
  hitIndex: string | null;
  top: number;
  bottom: number;
  left: number;
  right: number;
}

/** What has the focus: its name (label or text), where it sits, what kind of control it is. */
function focusedElement(browser: RunningApp["browser"]): Promise<Focused> {
  return browser.execute(() => {
    const e = document.activeElement as HTMLElement | null;
    const box = e?.getBoundingClientRect();
    return {
      label: (
        e?.getAttribute("aria-label") ??
        e?.getAttribute("placeholder") ??
        e?.textContent ??
        ""
      ).trim(),
      tag: e?.tagName.toLowerCase() ?? "",
      inHeader:
        e?.closest("header") !== null && e?.closest("header") !== undefined,
      sermonChoice: e?.hasAttribute("data-sermon-choice") ?? false,
      inSermonList: Boolean(e?.closest("[data-testid=sidebar-panel] li")),
      verse: e?.matches("article[data-verse]")
        ? (e as HTMLElement).dataset.verse!
        : null,
      region: e?.closest("main, #player")?.id ?? null,
      hitIndex:
        e?.closest<HTMLElement>("[data-testid=verse-hits] [data-index]")
          ?.dataset.index ?? null,
      top: box?.top ?? 0,
      bottom: box?.bottom ?? 0,
      left: box?.left ?? 0,
      right: box?.right ?? 0,
    };
  }) as Promise<Focused>;
}

/** Each element follows the one before in reading order: further down, or to its right. */
function assertVisualOrder(seen: Focused[], where: string): void {
  for (let i = 1; i < seen.length; i++) {
    const [a, b] = [seen[i - 1]!, seen[i]!];
    const sameRow = b.top < a.bottom && a.top < b.bottom;
    assert.ok(
      sameRow ? b.left >= a.right - 1 : b.top >= a.bottom - 1,
      `${where}: Tab goes from "${a.label}" (${a.left},${a.top}) to "${b.label}" (${b.left},${b.top}), against the visual order`,
    );
  }
}

const englishDb = path.join(resourcesDir, "en/vigil9q4x_en.db");

describe("the keyboard alone", () => {
  let content: ContentService | undefined;
  let app: RunningApp | undefined;
  const browser = () => app!.browser;
  const focused = () => focusedElement(browser());

  const press = async (...keys: string[]) => {
    const chord = browser().action("key");
    for (const k of keys) chord.down(k);
    for (const k of [...keys].reverse()) chord.up(k);
    await chord.perform();
  };

  /**
   * Presses Tab (Shift+Tab when `back`) until `accept` takes the focused element; fails after
   * `most` presses.
   */
  const tabUntil = async (
    accept: (f: Focused) => boolean,
    what: string,
    back = false,
    most = 120,
  ): Promise<Focused> => {
    for (let i = 0; i < most; i++) {
      await (back ? press(Key.Shift, Key.Tab) : press(Key.Tab));
      const f = await focused();
      if (accept(f)) return f;
    }
    throw new Error(`Tab never reached ${what} in ${most} presses`);
  };

  const expectFocus = (accept: (f: Focused) => boolean, what: string) =>
    eventually(focused, accept, what);

  const openLayers = () =>
    browser().execute(
      () =>
        document.querySelectorAll(
          "[role=dialog]:not([hidden]), [role=menu]:not([hidden])",
        ).length,
    );

  before(async () => {
    content = await startContentService();
    makeTone(path.join(content.filesDir, "tone.mp3"), 60, 440, 8000);
    app = await launchApp({ env: { TOLMAR_CONTENT_API: content.url } });
  });
  after(async () => {
    const home = app?.home;
    await app?.close();
    await content?.stop();
    if (home) removeHome(home);
  });

  scenario(
    "Tab walks the landing page in its visual order, and Enter on a flag chooses it",
    () => app,
    async () => {
      await eventually(
        () => browser().$$("button[aria-label]").length,
        (n) => n >= landingFlags.length,
        "the landing page's flags",
        30000, // after the splash, on a first start
      );
      // As many presses as the page has controls: past the last one focus would leave the page.
      const controls = (await browser().execute(
        () =>
          [
            ...document.querySelectorAll("a[href], button, input, [tabindex]"),
          ].filter(
            (e) =>
              (e as HTMLElement).tabIndex >= 0 && e.getClientRects().length > 0,
          ).length,
      )) as number;
      const seen: Focused[] = [];
      for (let i = 0; i < controls; i++) {
        await press(Key.Tab);
        seen.push(await focused());
      }
      assertVisualOrder(seen, "the landing page");
      const flags = seen.filter((f) => landingFlags.includes(f.label));
      assert.deepEqual(
        flags.map((f) => f.label),
        landingFlags,
      );

      // Back to the English flag and choose it with Enter.
      await tabUntil((f) => f.label === "English", "the English flag", true);
      await press(Key.Enter);
      await expectHash(
        browser(),
        "#/sermons",
        "Enter on the flag leads to the sermons",
      );
      // The frame's header replaces the landing page's own before the next Tab.
      await waitForElement(
        browser(),
        `header button[aria-label="${text("en", "button.toggle_theme")}"]`,
        "the frame's theme toggle",
        { state: "present", ms: 30000 },
      );
    },
  );

  scenario(
    "the navigator's sermons are one Tab stop: the header comes a few presses after the skip link",
    () => app,
    async () => {
      await browser().execute(() =>
        (document.activeElement as HTMLElement | null)?.blur(),
      );
      const seen: Focused[] = [];
      for (;;) {
        await press(Key.Tab);
        const f = await focused();
        if (f.inHeader) break;
        seen.push(f);
        assert.ok(seen.length < 40, "Tab never reached the header");
      }
      assert.equal(seen[0]?.label, text("en", "button.skip_to_content"));
      // The icon rail's links, the navigator's fields and buttons, and one stop for its list.
      assert.equal(
        seen.filter((f) => f.inSermonList).length,
        1,
        `one stop in the list of sermons: ${seen.map((f) => f.label).join(" | ")}`,
      );
      assert.ok(
        seen.length <= 16,
        `the header after ${seen.length + 1} presses, not after one per sermon`,
      );

      // The skip link leads past the sidebar and the header.
      await tabUntil(
        (f) => f.label === text("en", "button.skip_to_content"),
        "the skip link",
        true,
      );
      await press(Key.Enter);
      await expectFocus(
        (f) => f.tag === "main",
        "the skip link gives the focus to the screen's content",
      );
    },
  );

  scenario(
    "Tab walks the header's links and tools from left to right",
    () => app,
    async () => {
      const first = await tabUntil((f) => f.inHeader, "the header");
      const seen = [first];
      for (;;) {
        await press(Key.Tab);
        const f = await focused();
        if (!f.inHeader) break;
        seen.push(f);
      }
      assertVisualOrder(seen, "the header");
      assert.deepEqual(
        seen.map((f) => f.label),
        [
          ...navigationKeys.map((k) => text("en", k)),
          `${text("en", "notification.notifications")} (0 ${text("en", "notification.unread")})`,
          text("en", "button.download"),
          text("en", "button.search"),
          text("en", "home.menu"),
          text("en", "button.toggle_theme"),
          text("en", "home.lng"),
        ],
      );
    },
  );

  scenario(
    "Escape closes each of the header's menus and the verse search, and focus returns to the button",
    () => app,
    async () => {
      // From the main column back through the header, right to left.
      const tools = [
        text("en", "home.lng"),
        text("en", "button.search"),
        text("en", "button.download"),
        text("en", "notification.notifications"),
      ];
      for (const tool of tools) {
        const button = await tabUntil(
          (f) => f.inHeader && f.label.startsWith(tool),
          `the header's ${tool}`,
          true,
        );
        await press(Key.Enter);
        await eventually(openLayers, (n) => n > 0, `Enter opens ${tool}`);
        await press(Key.Escape);
        await eventually(openLayers, (n) => n === 0, `Escape closes ${tool}`);
        await expectFocus(
          (f) => f.label === button.label && f.inHeader,
          `focus back on ${tool}`,
        );
      }
    },
  );

  scenario(
    "the navigator's list moves with the arrow keys, and Ctrl+F and Ctrl+K open the verse search from there",
    () => app,
    async () => {
      // Back from the header into the sidebar, on the navigator's last sermon, then to the first.
      await tabUntil((f) => f.sermonChoice, "the navigator's sermons", true);
      await press(Key.Home);
      const firstSermon = await focused();
      const choices = (await browser().execute(() =>
        [...document.querySelectorAll("[data-sermon-choice]")].map(
          (e) => e.getAttribute("aria-label") ?? "",
        ),
      )) as string[];
      assert.ok(
        choices.length >= 4,
        `the navigator lists sermons: ${choices.length}`,
      );
      assert.equal(firstSermon.label, choices[0]);
      for (const [key, at] of [
        [Key.ArrowDown, 1],
        [Key.ArrowDown, 2], // past the second sermon's audio buttons
        [Key.ArrowUp, 1],
        [Key.End, choices.length - 1],
        [Key.Home, 0],
      ] as const) {
        await press(key);
        await expectFocus(
          (f) => f.sermonChoice && f.label === choices[at],
          `the arrow key moves to sermon ${at + 1}`,
        );
      }

      for (const letter of ["f", "k"]) {
        await press(Key.Ctrl, letter);
        await expectFocus(
          (f) => f.label === text("en", "button.search") && f.tag === "input",
          `Ctrl+${letter.toUpperCase()} opens the verse search with the focus in its field`,
        );
        await press(Key.Escape);
        await eventually(
          openLayers,
          (n) => n === 0,
          "Escape closes the verse search",
        );
        await expectFocus(
          (f) => f.sermonChoice && f.label === choices[0],
          "focus back on the sermon it was on",
        );
      }

      // Ctrl+B in the navigator's filter box hides the panel; the focus goes to the toggle.
      await tabUntil(
        (f) => f.tag === "input" && f.label === text("en", "button.search"),
        "the navigator's filter box",
        true,
      );
      await press(Key.Ctrl, "b");
      await expectFocus(
        (f) => f.inHeader && f.label === text("en", "home.menu"),
        "Ctrl+B hands the focus to the sidebar's toggle",
      );
      await press(Key.Ctrl, "b");
      await eventually(
        () =>
          browser().execute(
            () =>
              document.querySelector<HTMLElement>("[data-testid=sidebar]")
                ?.dataset.state ?? "",
          ),
        (state) => state === "expanded",
        "Ctrl+B shows the sidebar again",
      );
    },
  );

  scenario(
    "the verse search's hits move with the arrow keys, and Enter opens the verse",
    () => app,
    async () => {
      await press(Key.Ctrl, "k");
      await expectFocus((f) => f.tag === "input", "the verse search's field");
      // Typed Arabic runs right to left in the field; the page itself stays left to right.
      await browser().keys("نور".split(""));
      const directions = () =>
        browser().execute(() => ({
          field: getComputedStyle(document.activeElement!).direction,
          page: getComputedStyle(document.documentElement).direction,
        }));
      await eventually(
        directions,
        (d) => d.field === "rtl" && d.page === "ltr",
        "the Arabic field right to left in a left-to-right page",
      );
      for (let i = 0; i < 3; i++) await press(Key.Backspace);
      await browser().keys("light".split(""));
      await eventually(
        () =>
          browser().$$("[data-testid=verse-hits] [data-index] button").length,
        (n) => n >= 3,
        "hits for 'light'",
        20000,
      );
      for (const [key, at] of [
        [Key.ArrowDown, "0"],
        [Key.ArrowDown, "1"],
        [Key.ArrowDown, "2"],
        [Key.ArrowUp, "1"],
        [Key.Home, "0"],
      ] as const) {
        await press(key);
        await expectFocus(
          (f) => f.hitIndex === at,
          `the arrow key moves to hit ${at}`,
        );
      }
      await press(Key.ArrowUp);
      await expectFocus(
        (f) => f.tag === "input" && f.hitIndex === null,
        "up from the first hit goes back to the field",
      );
      await press(Key.ArrowDown);
      const hit = await expectFocus((f) => f.hitIndex === "0", "the first hit");
      const [, sermon, verse] = /^\[t(\d+)\.v(\d+)\]/.exec(hit.label) ?? [];
      assert.ok(sermon && verse, `the hit is tagged: ${hit.label}`);
      await press(Key.Enter);
      await eventually(
        openLayers,
        (n) => n === 0,
        "Enter closes the verse search",
      );
      await eventually(
        () =>
          browser().execute(
            () =>
              document
                .querySelector("[data-marked=true]")
                ?.getAttribute("data-verse") ?? "",
          ),
        (v) => v === verse || verse === "1",
        `the reader marks verse ${verse} of sermon ${sermon}`,
      );
      await expectFocus(
        (f) => f.verse === verse,
        `the focus on verse ${verse}, not on the page`,
      );
    },
  );

  scenario(
    "space plays and pauses the player, except while typing",
    () => app,
    async () => {
      const [sermon] = sermonsWithAudio(englishDb, 1);
      await recordWithoutFile(app!, sermon!, `${content!.url}/files/tone.mp3`);
      await playFromDownloadsMenu(browser(), sermon!.title);
      await waitForPlayback(browser(), (s) => s.endsWith("/tone.mp3"));

      // A click on the sermon's title: text, not a control. The content (the skip link's
      // target) or the page itself takes the focus.
      await browser().$("main h1").click();
      await expectFocus(
        (f) => f.tag === "body" || f.tag === "main",
        "the focus on the page itself",
      );
      for (const paused of [true, false]) {
        await press(" ");
        await eventually(
          () => audioFigures(browser()),
          (a) => a.paused === paused,
          `space ${paused ? "pauses" : "plays again"}`,
        );
      }

      // Ctrl+Right and Ctrl+Left, paused so that playing adds nothing: ten seconds forward, then
      // back.
      await press(" ");
      const before = await eventually(
        () => audioFigures(browser()),
        (a) => a.paused,
        "space pauses",
      );
      for (const [key, to, what] of [
        [Key.ArrowRight, before.currentTime + 10, "forward"],
        [Key.ArrowLeft, before.currentTime, "back"],
      ] as const) {
        await press(Key.Ctrl, key);
        await eventually(
          () => audioFigures(browser()),
          (a) => Math.abs(a.currentTime - to) < 0.5,
          `Ctrl+${key === Key.ArrowRight ? "Right" : "Left"} moves ten seconds ${what}`,
        );
      }
      await press(" ");
      await eventually(
        () => audioFigures(browser()),
        (a) => !a.paused,
        "space plays again",
      );

      // With the player shown, the second skip link leads to it.
      await browser().execute(() =>
        (document.activeElement as HTMLElement | null)?.blur(),
      );
      await press(Key.Tab);
      await press(Key.Tab);
      await expectFocus(
        (f) => f.label === text("en", "button.skip_to_player"),
        "the skip link to the player",
      );
      await press(Key.Enter);
      await expectFocus(
        (f) => f.region === "player",
        "the skip link gives the focus to the player",
      );
      await browser().execute(() =>
        (document.activeElement as HTMLElement | null)?.blur(),
      );

      // In the navigator's filter box the key types a space and the player plays on.
      const filter = await tabUntil(
        (f) =>
          f.tag === "input" &&
          f.label === text("en", "button.search") &&
          !f.inHeader,
        "the navigator's filter box",
      );
      assert.ok(filter);
      await press(" ");
      const typed = (await browser().execute(
        () => (document.activeElement as HTMLInputElement).value,
      )) as string;
      assert.equal(typed, " ");
      await new Promise((r) => setTimeout(r, 300));
      assert.equal(
        (await audioFigures(browser())).paused,
        false,
        "the player plays on",
      );
    },
  );

  scenario(
    "the language menu by keyboard keeps the focus on a control, and the page takes the language chosen",
    () => app,
    async () => {
      const isMenuButton = (f: Focused) =>
        f.inHeader && f.label.startsWith(text("en", "home.lng"));
      const openMenu = async () => {
        await tabUntil(isMenuButton, "the language menu's button");
        await press(Key.Enter);
        await eventually(openLayers, (n) => n > 0, "Enter opens the menu");
      };
      await openMenu();
      const missing = (await browser().execute(
        () =>
          document
            .querySelector("li:has([data-action=download]) button")
            ?.textContent?.trim() ?? "",
      )) as string;
      assert.ok(missing, "the menu offers a language to download");
      await tabUntil((f) => f.label === missing, `the row of ${missing}`);
      await press(Key.Enter);
      await waitForElement(
        browser(),
        "[role=dialog]",
        "the message to download the language first",
      );
      await press(Key.Escape);
      await eventually(openLayers, (n) => n === 0, "Escape closes the message");
      await expectFocus(isMenuButton, "the focus back on the menu's button");

      // Deleted by keyboard: the focus goes to the download button that takes its place.
      await openMenu();
      const name = "Português";
      await tabUntil(
        (f) =>
          f.label ===
          text("en", "button.delete_language").replace("{{language}}", name),
        `the delete button of ${name}`,
      );
      await press(Key.Enter);
      await expectFocus(
        (f) => f.label === `${text("en", "button.download")} ${name}`,
        `the focus on the download button of ${name}`,
      );

      // French chosen: the page's language is French, its direction still left to right.
      await tabUntil(
        (f) => f.label === "Français",
        "the row of Français",
        true,
      );
      await press(Key.Enter);
      await eventually(
        () =>
          browser().execute(() => ({
            lang: document.documentElement.lang,
            direction: getComputedStyle(document.documentElement).direction,
          })),
        (page) => page.lang === "fr" && page.direction === "ltr",
        "the page in French, left to right",
      );
    },
  );

  scenario(
    "the hymns' table is one Tab stop, its rows and actions reached with the arrow keys",
    () => app,
    async () => {
      // The language chosen above is French.
      await tabUntil(
        (f) => f.inHeader && f.label === text("fr", "home.hymns"),
        "the header's hymns link",
      );
      await press(Key.Enter);
      await expectHash(
        browser(),
        "#/hymns",
        "Enter on the link leads to the hymns",
      );
      await eventually(
        () => browser().$$("main tbody tr button").length,
        (n) => n >= 4,
        "the hymns' rows and their actions",
        30000,
      );
      const inTable = () =>
        browser().execute(
          () => document.activeElement?.closest("tbody") !== null,
        );
      // From the screen's start, Tab until the focus has been in the table and left it.
      await tabUntil(
        (f) => f.label === text("fr", "button.skip_to_content"),
        "the skip link",
        true,
      );
      await press(Key.Enter);
      let stops = 0;
      for (let i = 0; i < 60; i++) {
        await press(Key.Tab);
        if (await inTable()) stops++;
        else if (stops > 0) break;
      }
      assert.equal(stops, 1, "one Tab stop for the whole table");

      // Down keeps the place in the row; Right moves along it.
      await press(Key.Shift, Key.Tab);
      assert.ok(await inTable(), "Shift+Tab goes back into the table");
      const where = () =>
        browser().execute(() => {
          const e = document.activeElement!;
          const row = e.closest("tr")!;
          return {
            row: [...row.parentElement!.children].indexOf(row),
            at: [...row.querySelectorAll("button, a[href]")].indexOf(e),
          };
        });
      const start = await where();
      await press(Key.ArrowDown);
      await eventually(
        where,
        (w) => w.row === start.row + 1,
        "Down goes to the next row",
      );
      await press(Key.ArrowUp);
      await eventually(
        where,
        (w) => w.row === start.row && w.at === start.at,
        "Up comes back",
      );
    },
  );
});
