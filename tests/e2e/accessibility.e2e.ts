// The application as a screen reader meets it: started with the accessibility bus of its own
// session, its tree read through AT-SPI (tests/a11y/walk.py). Every control met on the way must
// have a name; the named ones are printed at the end.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import path from "node:path";
import { after, before, describe } from "node:test";

import { Key } from "webdriverio";

import {
  controlsOf,
  readAccessibleTree,
  startSessionBus,
  subtree,
  type AccessibleNode,
  type AccessibleTree,
  type CacheRequests,
  type SessionBus,
  watchCacheRequests,
} from "./support/accessibility-bus";
import { launchApp, removeHome, type RunningApp } from "./support/app";
import {
  startContentService,
  type ContentService,
} from "./support/content-service";
import {
  clickWhenShown,
  expectHash,
  landingFlags,
  text,
  waitForElement,
} from "./support/page-texts";
import { resourcesDir } from "./support/paths";
import {
  makeTone,
  playFromDownloadsMenu,
  recordWithoutFile,
  sermonsWithAudio,
  waitForPlayback,
} from "./support/player";
import { eventually, scenario } from "./support/scenario";
import { startXvfb, type Display } from "./support/xvfb";

const englishDb = path.join(resourcesDir, "en/vigil9q4x_en.db");
const TONE_SECONDS = 60;

/** Sermon 1's verses as the reader shows them: number and plain text. */
function firstSermonVerses(): { number: number; text: string }[] {
  const rows = JSON.parse(
    execFileSync("sqlite3", [
      "-json",
      englishDb,
      "SELECT v.number, v.content FROM verses v JOIN sermons s ON s.id = v.sermon_id " +
        "WHERE s.number = 1 ORDER BY v.number",
    ]).toString() || "[]",
  ) as { number: number; content: string }[];
  return rows.map((r) => ({
    number: r.number,
    text: r.content
      .replace(/<[^>]*>/g, "")
      .replace(/\s+/g, " ")
      .trim(),
  }));
}

const squash = (s: string) => s.replace(/\s+/g, " ").trim();

describe("the application through the accessibility bus", () => {
  let bus: SessionBus | undefined;
  let cacheRequests: CacheRequests | undefined;
  let content: ContentService | undefined;
  let app: RunningApp | undefined;
  let display: Display | undefined;
  // Where each named control was first met, for the list printed at the end.
  const named = new Map<string, Set<string>>();

  const tree = () => readAccessibleTree(bus!.address, app!.display.name);

  /** Reads the tree; every control in it must have a name. */
  const walk = async (where: string): Promise<AccessibleTree> => {
    const read = await tree();
    const controls = controlsOf(read.nodes);
    const unnamed = controls.filter((c) => c.name.trim() === "");
    assert.deepEqual(
      unnamed.map((c) => `${c.role} in "${c.text}"`),
      [],
      `controls without a name on ${where}`,
    );
    const names = named.get(where) ?? new Set<string>();
    for (const c of controls) {
      const entry = `${c.role}: ${c.name}`;
      if (![...named.values()].some((n) => n.has(entry))) names.add(entry);
    }
    named.set(where, names);
    return read;
  };

  /**
   * Waits until the page shows `selector`, then until the tree holds a node that `accept` takes,
   * then walks it.
   */
  const walkWhen = async (
    where: string,
    selector: string,
    accept: (nodes: AccessibleNode[]) => boolean,
  ): Promise<AccessibleTree> => {
    await waitForElement(app!.browser, selector, where, {
      state: "present",
      ms: 30000,
    });
    await eventually(
      () => tree(),
      (t) => accept(t.nodes),
      `the accessible tree of ${where}`,
      30000,
    );
    return walk(where);
  };

  const dialogNamed = (nodes: AccessibleNode[], name: string) =>
    nodes.some((n) => n.role === "dialog" && squash(n.name) === name);

  const press = async (...keys: string[]) => {
    const chord = app!.browser.action("key");
    for (const k of keys) chord.down(k);
    for (const k of [...keys].reverse()) chord.up(k);
    await chord.perform();
  };

  before(async () => {
    content = await startContentService();
    makeTone(path.join(content.filesDir, "tone.mp3"), TONE_SECONDS, 440, 8000);
    display = await startXvfb(1920, 1080);
    bus = await startSessionBus(display.name);
    app = await launchApp({
      display,
      sessionBus: bus.address,
      env: { TOLMAR_CONTENT_API: content.url },
    });
    cacheRequests = await watchCacheRequests(bus.address);
  });
  after(async () => {
    // The list a reviewer reads: every named control the walk met, screen by screen.
    for (const [where, names] of named) {
      console.log(`named controls first met on ${where} (${names.size}):`);
      for (const n of names) console.log(`  ${n}`);
    }
    const home = app?.home;
    await cacheRequests?.stop();
    await app?.close();
    await bus?.stop();
    await display?.stop();
    await content?.stop();
    if (home) removeHome(home);
  });

  scenario(
    "the landing page's eight flags are buttons named by their languages",
    () => app,
    async () => {
      const { nodes } = await walkWhen(
        "the landing page",
        'button[aria-label="فارسی"]',
        (n) => n.some((x) => x.name === "فارسی"),
      );
      const flags = nodes.filter(
        (n) =>
          (n.role === "push button" || n.role === "link") &&
          landingFlags.includes(n.name),
      );
      assert.deepEqual(
        flags.map((f) => f.name),
        landingFlags,
      );
    },
  );

  scenario(
    "on the sermon screen the header's tools are named and each verse reads number then text, in order",
    () => app,
    async () => {
      await clickWhenShown(
        app!.browser,
        'button[aria-label="English"]',
        "the English flag",
      );
      await expectHash(
        app!.browser,
        "#/sermons",
        "the flag leads to the sermons",
      );
      const verses = firstSermonVerses();
      assert.ok(verses.length >= 3, "sermon 1 has verses");
      const verseLabel = text("en", "home.verset_num");
      const { nodes } = await walkWhen(
        "the sermon screen",
        `article[data-verse="${verses.at(-1)!.number}"]`,
        (n) =>
          n.some(
            (x) =>
              x.role === "article" &&
              x.name === `${verseLabel} ${verses.at(-1)!.number}`,
          ),
      );

      // The header: the landmark that holds the theme toggle; its tools in their order.
      const theme = nodes.findIndex(
        (n) => n.name === text("en", "button.toggle_theme"),
      );
      assert.ok(theme > 0, "the theme toggle is in the tree");
      const header = nodes.findLastIndex(
        (n, i) =>
          i < theme &&
          n.role === "landmark" &&
          subtree(nodes, i).includes(nodes[theme]!),
      );
      const tools = controlsOf(subtree(nodes, header))
        .filter((c) => c.role !== "link")
        .map((c) => c.name);
      assert.deepEqual(tools, [
        `${text("en", "notification.notifications")} (0 ${text("en", "notification.unread")})`,
        text("en", "button.download"),
        text("en", "button.search"),
        text("en", "home.menu"),
        text("en", "button.toggle_theme"),
        text("en", "home.lng"),
      ]);

      // The verses: each an article named by its number, reading "number text", in order.
      const articles = nodes.filter(
        (n) => n.role === "article" && n.name.startsWith(`${verseLabel} `),
      );
      assert.deepEqual(
        articles.map((a) => a.name),
        verses.map((v) => `${verseLabel} ${v.number}`),
      );
      for (const [i, verse] of verses.entries()) {
        const reading = squash(articles[i]!.text);
        const expected = `${verse.number} ${verse.text.slice(0, 40)}`;
        assert.ok(
          reading.includes(squash(expected)),
          `verse ${verse.number} reads "${reading}", expected "${expected}…"`,
        );
      }
    },
  );

  scenario(
    "the player's controls are named and its seek bar has a value",
    () => app,
    async () => {
      const [sermon] = sermonsWithAudio(englishDb, 1);
      await recordWithoutFile(app!, sermon!, `${content!.url}/files/tone.mp3`);
      await playFromDownloadsMenu(app!.browser, sermon!.title);
      await waitForPlayback(app!.browser, (s) => s.endsWith("/tone.mp3"));

      const bar = (nodes: AccessibleNode[]) =>
        nodes.findIndex((n) => n.name === sermon!.title && n.role !== "label");
      const { nodes } = await walkWhen(
        "the player",
        "section input[type=range]",
        (n) => {
          const at = bar(n);
          return (
            at >= 0 &&
            subtree(n, at).some(
              (x) => x.role === "slider" && (x.value?.current ?? 0) > 0,
            )
          );
        },
      );
      const controls = controlsOf(subtree(nodes, bar(nodes)));
      assert.deepEqual(
        controls.map((c) => c.name),
        [
          text("en", "button.stop"),
          text("en", "button.repeat_none"),
          text("en", "button.previous"),
          text("en", "player_more.back_30"),
          text("en", "player_more.back_10"),
          text("en", "button.pause"),
          text("en", "player_more.forward_10"),
          text("en", "player_more.forward_30"),
          text("en", "button.next"),
          text("en", "player_more.speed_current").replace("{{speed}}", "1×"),
          text("en", "player_more.sleep_current").replace(
            "{{choice}}",
            text("en", "player_more.sleep_off"),
          ),
          text("en", "button.mute"),
          text("en", "button.volume"),
          text("en", "button.seek"),
        ],
      );
      const seek = controls.find((c) => c.name === text("en", "button.seek"))!;
      assert.equal(seek.role, "slider");
      assert.ok(
        Math.abs(seek.value!.max - TONE_SECONDS) < 1,
        `the seek bar ends at the track's length: ${JSON.stringify(seek.value)}`,
      );
      assert.ok(
        seek.value!.current > 0 && seek.value!.current < seek.value!.max,
        `the seek bar stands where playback is: ${JSON.stringify(seek.value)}`,
      );
    },
  );

  scenario(
    "dialogs are announced as dialogs with their titles",
    () => app,
    async () => {
      const browser = app!.browser;
      const cases: [string, () => Promise<void>, string][] = [
        [
          "the verse search",
          () => press(Key.Ctrl, "k"),
          text("en", "button.search"),
        ],
        [
          "the language menu",
          () =>
            clickWhenShown(
              browser,
              `header button[aria-label="${text("en", "home.lng")}"]`,
              "the language menu's button",
            ),
          text("en", "home.lng"),
        ],
        [
          "the downloads menu",
          () =>
            clickWhenShown(
              browser,
              `header button[aria-label="${text("en", "button.download")}"]`,
              "the downloads menu's button",
            ),
          text("en", "button.download"),
        ],
        [
          "the notifications",
          () =>
            clickWhenShown(
              browser,
              `header button[aria-haspopup="dialog"][aria-label^="${text("en", "notification.notifications")}"]`,
              "the notifications' button",
            ),
          text("en", "notification.notifications"),
        ],
        [
          "the question before the player stops",
          () =>
            clickWhenShown(
              browser,
              `section button[aria-label="${text("en", "button.stop")}"]`,
              "the player's stop button",
            ),
          text("en", "alert.stop_playing"),
        ],
      ];
      for (const [what, open, title] of cases) {
        await open();
        await walkWhen(what, '[role="dialog"]', (n) => dialogNamed(n, title));
        await press(Key.Escape);
        await eventually(
          () => tree(),
          (t) => !dialogNamed(t.nodes, title),
          `Escape closes ${what}`,
          // One read of the whole tree takes seconds on a loaded machine.
          30000,
        );
      }

      // A message dialog: a language that is not installed, chosen in the language menu.
      await clickWhenShown(
        browser,
        `header button[aria-label="${text("en", "home.lng")}"]`,
        "the language menu's button",
      );
      await clickWhenShown(
        browser,
        '//div[@role="dialog"]//li/button[span[text()="Deutsch"]]',
        "the row of Deutsch",
      );
      await walkWhen("the message dialog", '[role="dialog"]', (n) =>
        dialogNamed(n, text("en", "download.langue_not_found")),
      );
      await press(Key.Escape);
    },
  );

  scenario(
    "every other screen's controls have names",
    () => app,
    async () => {
      const screens: [string, string][] = [
        ["home.biography", "#/biographies"],
        ["home.church", "#/assemblees"],
        ["home.hymns", "#/hymns"],
        ["home.photos", "#/photos"],
        ["home.videos", "#/videos"],
      ];
      for (const [key, hash] of screens) {
        const name = text("en", key);
        await clickWhenShown(
          app!.browser,
          `//header//a[normalize-space(.)="${name}"]`,
          `the header's link to ${name}`,
        );
        await expectHash(app!.browser, hash, `the link leads to ${name}`);
        // Drawn once the screen's loader has gone.
        await eventually(
          () =>
            app!.browser.execute(
              () =>
                document.querySelector("main [aria-busy=true]") === null &&
                (document.querySelector("main")?.textContent ?? "") !== "",
            ),
          (ready) => ready,
          `the ${name} screen`,
          30000,
        );
        await walk(`the ${name} screen`);
      }
    },
  );

  // Last: the driver's session ends with the page's process, so only the tree is read after it.
  scenario(
    "when the page's process dies the window reloads the page and a screen reader reads it again",
    () => app,
    async () => {
      const before = app!.pageProcesses();
      assert.notEqual(before.length, 0, "the page has a process of its own");
      for (const pid of before) process.kill(pid, "SIGKILL");
      const link = text("en", "home.videos");
      await eventually(
        () => tree(),
        (t) =>
          t.nodes.some((n) => n.role === "link" && squash(n.name) === link),
        "the page read again after its process died",
        60000,
      );
      const now = app!.pageProcesses();
      assert.ok(
        now.length > 0 && now.every((pid) => !before.includes(pid)),
        `a new page process (${before.join(", ")} killed, now ${now.join(", ")})`,
      );
      assert.match(
        app!.output(),
        /The page's process crashed: reloading the page/,
      );
    },
  );

  scenario(
    "no reader asked an application for its whole cache at once",
    () => app,
    async () => {
      // The request that has taken WebKitGTK's page process down; the walk reads object by object.
      assert.deepEqual(cacheRequests!.seen(), []);
    },
  );
});
