// The biography as a new user meets it, in the real application: the English and the French text,
// the portrait, the headings' colour in both themes, the navigator's text size, and markup in
// the stored text that tries to run code.
import assert from "node:assert/strict";
import { describe } from "node:test";

import { withAppAndContent } from "./support/app-with-content";
import { clickWhenShown, expectHash, text } from "./support/page-texts";
import { eventually, scenario } from "./support/scenario";
import { fontSizeOf, raiseTextSize } from "./support/text-size";

const TEXT = '[data-testid="biography-text"]';
const OCEAN = "rgb(45, 119, 168)";
const ORANGE = "rgb(255, 165, 0)";

describe("the biography, as a new user", () => {
  const fx = withAppAndContent();

  /** Colour, size and weight of every level 1 and 2 heading of the text. */
  const headings = () =>
    fx.app.browser.execute(
      (s: string) =>
        [...document.querySelectorAll(`${s} h1, ${s} h2`)].map((h) => {
          const style = getComputedStyle(h);
          return `${h.tagName} ${style.color} ${style.fontSize} ${style.fontWeight}`;
        }),
      TEXT,
    );
  const expectHeadings = (colour: string, why: string, size = "22px") =>
    eventually(
      headings,
      (all) =>
        all.length >= 2 &&
        all.every((h) => h.endsWith(`${colour} ${size} 700`)),
      why,
    );

  scenario(
    "in English: the portrait on the left, the text with its own headings in ocean blue, and nothing of its script or handler runs",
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
        `//header//a[.="${text("en", "home.biography")}"]`,
        "the biography link",
      );
      await expectHash(browser, "#/biographies", "the biography screen");
      const first = await eventually(
        () =>
          browser.execute(
            (s: string) => document.querySelector(`${s} h1`)?.textContent ?? "",
            TEXT,
          ),
        (h) => h !== "",
        "the biography's heading",
      );
      assert.equal(first, "Zevozad Tolmar Aurent");
      const page = await browser.$(TEXT).getText();
      assert.ok(page.includes("Early years"), page);
      assert.ok(page.includes("His letters are kept by the assemblies."), page);

      const portrait = await eventually(
        () =>
          browser.execute(() => {
            const img = document.querySelector(
              "main section img",
            ) as HTMLImageElement | null;
            if (!img) return null;
            const box = img.getBoundingClientRect();
            return {
              src: new URL(img.src).pathname,
              loaded: img.complete && img.naturalWidth > 0,
              // Layout may land a hair off the whole pixel (200.00001).
              size: [Math.round(box.width), Math.round(box.height)],
              float: getComputedStyle(img).float,
            };
          }),
        (p) => p?.loaded === true,
        "the portrait drawn",
      );
      assert.deepEqual(portrait, {
        src: "/images/photo-prophete.jpg",
        loaded: true,
        size: [200, 200],
        float: "left",
      });
      await expectHeadings(OCEAN, "the headings bold, 22 px, ocean blue");

      const hostile = await browser.execute(
        (s: string) => ({
          ran: (window as { __biographyRan?: string }).__biographyRan ?? "",
          elements: document.querySelectorAll(
            `${s} script, ${s} img, ${s} [onerror]`,
          ).length,
        }),
        TEXT,
      );
      assert.deepEqual(hostile, { ran: "", elements: 0 });
    },
  );

  scenario(
    "the dark theme turns the headings orange at once, the light theme blue again",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await browser
        .$(`button[aria-label="${text("en", "button.toggle_theme")}"]`)
        .click();
      await expectHeadings(ORANGE, "orange headings in the dark theme");
      await browser
        .$(`button[aria-label="${text("en", "button.toggle_theme")}"]`)
        .click();
      await expectHeadings(OCEAN, "ocean blue headings in the light theme");
    },
  );

  scenario(
    "the text follows the navigator's text size",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      assert.equal(await fontSizeOf(browser, `${TEXT} p`), 16);
      await raiseTextSize(browser, "en", 8);
      await eventually(
        () => fontSizeOf(browser, `${TEXT} p`),
        (size) => size === 24,
        "the text at the navigator's new size",
      );
      // The headings keep their proportion to the text: 22 px to 16, 33 px to 24.
      await expectHeadings(OCEAN, "the headings grown with the text", "33px");
    },
  );

  scenario("in French the French biography is shown", fx.current, async () => {
    const browser = fx.app.browser;
    await clickWhenShown(
      browser,
      `button[aria-label="${text("en", "home.lng")}"]`,
      "the language menu's button",
    );
    await clickWhenShown(
      browser,
      '//div[@role="dialog"]//li/button[span[text()="Français"]]',
      "the row of Français in the language menu",
    );
    await eventually(
      () => browser.$(TEXT).getText(),
      (t) => t.includes("Les années de jeunesse") && !t.includes("Early years"),
      "the French text",
    );
    await expectHeadings(OCEAN, "the French headings in ocean blue", "33px");
    assert.equal(
      await browser.execute(() =>
        document.querySelector("main section")?.getAttribute("aria-label"),
      ),
      text("fr", "home.biography"),
    );
  });
});
