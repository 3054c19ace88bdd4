// The parallel view as a screen reader meets it, through the accessibility bus (tests/a11y/walk.py):
// French beside English, read verse by verse, each verse an article named by its language and
// number whose text is the verse's own.
import assert from "node:assert/strict";
import { after, before, describe } from "node:test";

import {
  readAccessibleTree,
  startSessionBus,
  type SessionBus,
} from "./support/accessibility-bus";
import { launchApp, removeHome, type RunningApp } from "./support/app";
import { waitForElement } from "./support/page-texts";
import { chooseSecond, fr, openFrench, verseIn } from "./support/parallel-view";
import { eventually, scenario } from "./support/scenario";
import { startXvfb, type Display } from "./support/xvfb";

const squash = (s: string) => s.replace(/\s+/g, " ").trim();

describe("the parallel view through the accessibility bus", () => {
  let display: Display | undefined;
  let bus: SessionBus | undefined;
  let app: RunningApp | undefined;

  before(async () => {
    display = await startXvfb(1920, 1080);
    bus = await startSessionBus(display.name);
    app = await launchApp({ display, sessionBus: bus.address });
  });
  after(async () => {
    const home = app?.home;
    await app?.close();
    await bus?.stop();
    await display?.stop();
    if (home) removeHome(home);
  });

  scenario(
    "French beside English reads verse by verse: language, number, text",
    () => app,
    async () => {
      const browser = app!.browser;
      await openFrench(browser);
      await chooseSecond(browser, "English");
      await waitForElement(browser, verseIn("English", 8), "English verse 8", {
        state: "present",
      });
      const label = fr("home.verset_num");
      const articles = await eventually(
        async () =>
          (await readAccessibleTree(bus!.address, display!.name)).nodes.filter(
            (n) => n.role === "article" && /^(Français|English), /.test(n.name),
          ),
        (found) => found.length === 16,
        "the sixteen verse articles of the parallel view",
        30000,
      );
      const expected = [1, 2, 3, 4, 5, 6, 7, 8].flatMap((n) => [
        `Français, ${label} ${n}`,
        `English, ${label} ${n}`,
      ]);
      assert.deepEqual(
        articles.map((a) => a.name),
        expected,
      );
      const reading = (name: string) =>
        squash(articles.find((a) => a.name === name)!.text);
      assert.match(
        reading(`Français, ${label} 3`),
        /^3 Écoutez bien ce passage : la lumière ne fait pas de bruit/,
      );
      assert.match(
        reading(`English, ${label} 3`),
        /^3 Listen closely to this passage: light makes no noise/,
      );
    },
  );
});
