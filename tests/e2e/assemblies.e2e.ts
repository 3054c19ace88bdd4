// The directory of assemblies as a French user meets it, in the real application: the first
// country and city by order, other countries, a country without cities, the name filter, the
// leader dialog, and a change of language.
import assert from "node:assert/strict";
import { describe } from "node:test";

import { type Browser } from "./support/app";
import { withAppAndContent } from "./support/app-with-content";
import { openInFrench } from "./support/gallery";
import {
  clickWhenShown,
  expectTexts,
  text,
  waitForElement,
} from "./support/page-texts";
import { chooseLanguage } from "./support/language-menu";
import { eventually, scenario } from "./support/scenario";

const fr = (key: string) => text("fr", key);
const en = (key: string) => text("en", key);

interface Directory {
  choosers: string[];
  headers: string[];
  rows: string[];
  loader: string | null;
  /** A pulsing stand-in for rows still to come. */
  busy: boolean;
  /** What the screen says in place of the table. */
  notice: string | null;
}

function directory(browser: Browser): Promise<Directory> {
  return browser.execute(() => ({
    choosers: Array.from(
      document.querySelectorAll('main button[aria-haspopup="listbox"]'),
    ).map((b) => b.textContent ?? ""),
    headers: Array.from(document.querySelectorAll("main th")).map(
      (h) => h.textContent ?? "",
    ),
    rows: Array.from(document.querySelectorAll("main tbody tr")).map(
      (r) => r.querySelector("td")?.textContent ?? "",
    ),
    loader:
      document.querySelector('main [role="status"] p')?.textContent ?? null,
    busy: document.querySelector('main [aria-busy="true"]') !== null,
    notice: document.querySelector("main section > p")?.textContent ?? null,
  }));
}

// The driver hands objects back with their keys in another order: compared key by key.
const same = (a: unknown, b: unknown): boolean =>
  typeof a === "object" && a !== null && !Array.isArray(a)
    ? typeof b === "object" &&
      b !== null &&
      Object.keys(a).length === Object.keys(b).length &&
      Object.entries(a).every(([k, v]) =>
        same(v, (b as Record<string, unknown>)[k]),
      )
    : JSON.stringify(a) === JSON.stringify(b);

describe("the assemblies directory, as a user in French", () => {
  const fx = withAppAndContent();

  const expectDirectory = (accept: (d: Directory) => boolean, what: string) =>
    eventually(() => directory(fx.app.browser), accept, what, 15000);

  /** Opens the chooser showing `current` and picks `choice` in it. */
  const choose = async (current: string, choice: string) => {
    const browser = fx.app.browser;
    await clickWhenShown(
      browser,
      `//main//button[@aria-haspopup="listbox"][.="${current}"]`,
      `the chooser on ${current}`,
    );
    await clickWhenShown(
      browser,
      `//*[@role="listbox"]//button[@role="option"][.="${choice}"]`,
      `${choice} in the list`,
    );
  };

  scenario(
    "on arrival the first country and its first city by order are current, with their assemblies newest first, inactive ones included",
    fx.current,
    async () => {
      await openInFrench(fx.app.browser, "/assemblees");
      await expectDirectory(
        (d) =>
          same(d, {
            choosers: ["République démocratique du Congo", "Kinshasa"],
            headers: [fr("table.name"), fr("table.address"), ""],
            rows: [
              "Assemblée de Kintambo",
              "Assemblée de Ngaliema",
              "Assemblée de Lemba",
              "Assemblée de la Gombe",
            ],
            loader: null,
            busy: false,
            notice: null,
          }),
        "Kinshasa's assemblies",
      );
    },
  );

  scenario(
    "the leader dialog shows the name and phone; an assembly without a head or brother opens nothing",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const detail = (name: string) =>
        clickWhenShown(
          browser,
          `//main//tr[td[.="${name}"]]//button[span[.="Detail"]]`,
          `the leader button of ${name}`,
        );
      await detail("Assemblée de la Gombe");
      const dialog = await waitForElement(
        browser,
        '[role="dialog"]',
        "the leader's dialog",
      );
      assert.equal(await dialog.$("h2").getText(), fr("table.username_info"));
      assert.deepEqual(
        await browser.execute(() =>
          Array.from(document.querySelectorAll('[role="dialog"] p')).map(
            (p) => p.textContent,
          ),
        ),
        [
          `${fr("table.name")}: Frère Amani Kasongo`,
          `${fr("table.phone")}: +243 800 000 101`,
        ],
      );
      await dialog.$(`button=${fr("button.close")}`).click();
      await waitForElement(browser, '[role="dialog"]', "the dialog", {
        state: "gone",
      });

      for (const name of ["Assemblée de Lemba", "Assemblée de Kintambo"]) {
        await detail(name);
        await new Promise((r) => setTimeout(r, 500));
        assert.equal(
          await browser.execute(
            () => document.querySelector('[role="dialog"]') !== null,
          ),
          false,
          `no dialog for ${name}`,
        );
      }
    },
  );

  scenario(
    "the name filter searches only the current city",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      const filter = await browser.$(
        `main input[placeholder="${fr("table.filter_by_name")}"]`,
      );
      // "Kenya" is an assembly of Lubumbashi, in the same country.
      await filter.setValue("Kenya");
      await expectTexts(
        browser,
        [fr("table.no_result")],
        "no assembly of Kinshasa named Kenya",
      );
      await filter.setValue("Gombe");
      await expectDirectory(
        (d) => same(d.rows, ["Assemblée de la Gombe"]),
        "the filtered rows",
      );
      await filter.click();
      await browser.keys(["Control", "a"]);
      await browser.keys(["Backspace"]);
      await expectDirectory(
        (d) => d.rows.length === 4,
        "all of Kinshasa again",
      );
    },
  );

  scenario(
    "switching the language keeps the rows and translates the headers",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await chooseLanguage(browser, "fr", "English");
      await expectDirectory(
        (d) =>
          same(d.headers, [en("table.name"), en("table.address"), ""]) &&
          d.rows.length === 4 &&
          d.rows[0] === "Assemblée de Kintambo" &&
          same(d.choosers, ["République démocratique du Congo", "Kinshasa"]),
        "the directory in English",
      );
      await chooseLanguage(browser, "en", "Français");
      await expectDirectory(
        (d) => same(d.headers, [fr("table.name"), fr("table.address"), ""]),
        "the directory in French again",
      );
    },
  );

  scenario(
    "another country brings its first city; a country without cities says so, in French and in English, with nothing left pulsing",
    fx.current,
    async () => {
      await choose("République démocratique du Congo", "Côte d'Ivoire");
      await expectDirectory(
        (d) =>
          same(d.choosers, ["Côte d'Ivoire", "Abidjan"]) &&
          same(d.rows, [
            "Assemblée du Plateau",
            "Assemblée de Yopougon",
            "Assemblée de Cocody",
          ]),
        "Abidjan's assemblies",
      );
      await choose("Abidjan", "Bouaké");
      await expectDirectory(
        (d) => same(d.rows, ["Assemblée de Bouaké"]),
        "Bouaké's assembly",
      );
      await choose("Côte d'Ivoire", "Canada");
      const withoutCities = (lang: typeof fr) => (d: Directory) =>
        same(d.choosers, ["Canada"]) &&
        d.rows.length === 0 &&
        d.loader === null &&
        !d.busy &&
        d.notice ===
          lang("table.no_assembly_in_country").replace("{{country}}", "Canada");
      await expectDirectory(withoutCities(fr), "Canada without cities");
      // Still so a while later: nothing is waiting to arrive.
      await new Promise((r) => setTimeout(r, 1500));
      assert.ok(withoutCities(fr)(await directory(fx.app.browser)));
      const browser = fx.app.browser;
      await chooseLanguage(browser, "fr", "English");
      await expectDirectory(
        withoutCities(en),
        "Canada without cities, in English",
      );
    },
  );
});
