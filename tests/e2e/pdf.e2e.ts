// PDF export in the real application: the sample sermon in French (the page's standard-font
// renderer) and in Russian, Chinese, Arabic and Hindi (the host's renderer), and hymn lyrics,
// read back with poppler's tools; the files land where the offline layout says and reach the
// desktop opener at their exact path. Most exports are started through the page's developer-build
// module assets/pdf-exports.js, which calls the exports the printer icons call; the last scenario
// presses the reader's printer icon itself.
import assert from "node:assert/strict";
import { readdirSync, statSync } from "node:fs";
import path from "node:path";
import { describe } from "node:test";

import {
  hasInOrder,
  pdfFonts,
  pdfItems,
  pdfLinks,
  pdfPictures,
  pdfText,
} from "../../frontend/shared/lib/pdf/testing/poppler";
import { hymnPdfName } from "../../frontend/features/hymns/pdf/export-hymn-pdf";
import { withAppAndContent } from "./support/app-with-content";
import { clickWhenShown, expectHash, text } from "./support/page-texts";
import { exportThroughPage, sampleSermon } from "./support/pdf-export";
import { readerTitle } from "./support/reader";
import { eventually, scenario } from "./support/scenario";

/** The folder of a locale's sermon PDFs under Downloads. */
const sermonFolder = (locale: string) =>
  `Aurenttolmar/Sermons/${locale.replace("-", "/")}/pdf`;

describe("PDF export in the real application", () => {
  const fx = withAppAndContent({ opener: true });

  const absolute = (relative: string) =>
    path.join(fx.app.downloadsDir, relative);

  /** Exports, then waits for the desktop opener to be handed the file. */
  async function exported(
    kind: "sermon" | "hymn",
    locale: string,
    which: number,
    relative: string,
  ): Promise<string> {
    const file = absolute(relative);
    const before = fx.opener.calls().split("\n").filter(Boolean).length;
    await exportThroughPage(fx.app.browser, kind, locale, which);
    const calls = await eventually(
      async () => fx.opener.calls().split("\n").filter(Boolean),
      (lines) => lines.length > before,
      `the opener handed ${relative}`,
    );
    assert.deepEqual(calls.slice(before), [file]);
    return file;
  }

  function expectSermonText(file: string, locale: string, number: number) {
    const sermon = sampleSermon(locale, number);
    const text = pdfText(file);
    for (const part of [sermon.title, ...sermon.verses, sermon.similar]) {
      assert.ok(
        hasInOrder(text, part),
        `${locale}: expected ${JSON.stringify(part)} in the text of the PDF:\n${text}`,
      );
    }
    // Right-to-left lines come out with the point before the number.
    const numbers = [...text.matchAll(/(\d+)\.|\.(\d+)/g)].map(
      (m) => m[1] ?? m[2],
    );
    for (let n = 1; n <= sermon.verses.length; n++)
      assert.ok(numbers.includes(String(n)), `${locale}: verse number ${n}`);
    const hrefs = new Set(pdfLinks(file).map((l) => l.href));
    for (const link of sermon.links)
      assert.ok(hrefs.has(link), `${locale}: a link annotation to ${link}`);
  }

  /** The one picture comes after the title and before the first verse. */
  function expectPictureFirst(file: string) {
    assert.deepEqual(
      pdfPictures(file).map((p) => [p.page, p.width, p.height]),
      [[1, 320, 180]],
    );
    const items = pdfItems(file);
    const picture = items.findIndex((i) => i.text === undefined);
    const firstVerse = items.findIndex((i) => /^\s*1\./.test(i.text ?? ""));
    assert.ok(
      picture > 0 && picture < firstVerse,
      `the picture (item ${picture}) between the title and verse 1 (item ${firstVerse})`,
    );
  }

  scenario(
    "French: the standard Helvetica faces, not embedded; written under Sermons/fr/fr/pdf, opened at that path, replaced when exported again",
    fx.current,
    async () => {
      const relative = `${sermonFolder("fr-fr")}/Lumière-fr-fr.pdf`;
      const file = await exported("sermon", "fr-fr", 1, relative);
      expectSermonText(file, "fr-fr", 1);
      const fonts = pdfFonts(file);
      assert.ok(fonts.length > 0);
      for (const font of fonts) {
        assert.match(font.name, /^Helvetica/);
        assert.equal(font.embedded, false, `${font.name} is not embedded`);
      }
      expectPictureFirst(file);

      const first = statSync(file);
      await exported("sermon", "fr-fr", 1, relative);
      assert.deepEqual(readdirSync(path.dirname(file)), [path.basename(file)]);
      assert.notEqual(
        statSync(file).ino,
        first.ino,
        "the second export wrote a new file over the first",
      );
    },
  );

  for (const [locale, chapter] of [
    ["ru-ru", "Свет"],
    ["cn-zh", "光"],
    ["sa-ar", "النور"],
    ["in-hi", "प्रकाश"],
  ] as const) {
    scenario(
      `${locale}: text in logical order, only embedded subsets, the links and the picture; under ${sermonFolder(locale)}`,
      fx.current,
      async () => {
        const relative = `${sermonFolder(locale)}/${chapter}-${locale}.pdf`;
        const file = await exported("sermon", locale, 1, relative);
        expectSermonText(file, locale, 1);
        const fonts = pdfFonts(file);
        assert.ok(fonts.length > 0);
        for (const font of fonts)
          assert.ok(
            font.embedded && font.subset,
            `${font.name} embedded as a subset`,
          );
        // (Right-to-left pieces come out of pdftohtml letter by letter: only the picture is
        // looked for there.)
        if (locale !== "sa-ar") expectPictureFirst(file);
        else assert.equal(pdfPictures(file).length, 1);
      },
    );
  }

  scenario(
    "sermon 9 ends with its picture, after the closing note, in both renderers",
    fx.current,
    async () => {
      for (const [locale, chapter] of [
        ["fr-fr", "Promesse"],
        ["ru-ru", "Обетование"],
      ]) {
        const file = await exported(
          "sermon",
          locale!,
          9,
          `${sermonFolder(locale!)}/${chapter}-${locale}.pdf`,
        );
        expectSermonText(file, locale!, 9);
        const items = pdfItems(file);
        assert.equal(
          items.at(-1)?.text,
          undefined,
          `${locale}: the picture comes last`,
        );
        assert.equal(items.filter((i) => i.text === undefined).length, 1);
      }
    },
  );

  scenario(
    "a hymn's lyrics in French and in Chinese: the album's heading and each line, under Hymns/pdf",
    fx.current,
    async () => {
      const french = await exported(
        "hymn",
        "fr-fr",
        201,
        `Aurenttolmar/Hymns/pdf/${hymnPdfName("Lève-toi, lumière du matin", "Cantiques de louange")}.pdf`,
      );
      assert.equal(
        path.basename(french),
        "leve-toi-lumiere-du-matin-cantiques-de-louange.pdf",
      );
      const frenchText = pdfText(french);
      for (const line of [
        "Cantiques de louange",
        "Lève-toi, lumière du matin,",
        "Refrain : Nous marcherons, nous marcherons,",
      ])
        assert.ok(frenchText.includes(line), `${line} in\n${frenchText}`);
      assert.ok(pdfFonts(french).every((f) => !f.embedded));

      const chinese = await exported(
        "hymn",
        "cn-zh",
        601,
        `Aurenttolmar/Hymns/pdf/${hymnPdfName("早晨的光", "赞美诗")}.pdf`,
      );
      const chineseText = pdfText(chinese);
      for (const line of [
        "赞美诗",
        "早晨的光已经照亮，",
        "副歌：我们要前行，我们要前行，",
      ])
        assert.ok(hasInOrder(chineseText, line), `${line} in\n${chineseText}`);
      assert.ok(pdfFonts(chinese).every((f) => f.embedded && f.subset));
      assert.ok(
        pdfFonts(chinese).some((f) => f.name.includes("CJKsc")),
        "the simplified Chinese forms",
      );
    },
  );

  scenario(
    "the reader's printer icon: French under Sermons/fr/fr/pdf, replaced when pressed again; Chinese under Sermons/cn/zh/pdf",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      /** Presses the band's printer icon and answers the path the opener was handed. */
      const print = async (code: string) => {
        const before = fx.opener.calls().split("\n").filter(Boolean).length;
        await clickWhenShown(
          browser,
          `[data-testid="reader-band"] button[aria-label="${text(code, "button.pdf")}"]`,
          "the reader's printer icon",
        );
        const calls = await eventually(
          async () => fx.opener.calls().split("\n").filter(Boolean),
          (lines) => lines.length > before,
          "the opener handed the exported file",
        );
        return calls.slice(before);
      };

      /** Waits until the reader shows sermon 1 of `locale`. */
      const showing = (locale: string) =>
        eventually(
          () => readerTitle(browser),
          (t) => t.startsWith(`${sampleSermon(locale, 1).chapter} (Tl.1) : `),
          `the reader on sermon 1 of ${locale}`,
          20000,
        );

      await clickWhenShown(
        browser,
        'button[aria-label="Français"]',
        "the French flag",
      );
      await expectHash(browser, "#/sermons", "the French flag opens #/sermons");
      await showing("fr-fr");
      const french = absolute(`${sermonFolder("fr-fr")}/Lumière-fr-fr.pdf`);
      assert.deepEqual(await print("fr"), [french]);
      expectSermonText(french, "fr-fr", 1);
      const first = statSync(french).ino;
      assert.deepEqual(await print("fr"), [french]);
      assert.notEqual(statSync(french).ino, first, "pressed again, a new file");
      assert.deepEqual(
        readdirSync(path.dirname(french)).filter((n) => !n.endsWith(".pdf")),
        [],
        "no temporary file beside the documents",
      );

      await clickWhenShown(
        browser,
        `button[aria-label="${text("fr", "home.lng")}"]`,
        "the language menu's button",
      );
      await clickWhenShown(
        browser,
        '//div[@role="dialog"]//li/button[span[text()="中文"]]',
        "the row of 中文 in the language menu",
      );
      await showing("cn-zh");
      const chinese = absolute(`${sermonFolder("cn-zh")}/光-cn-zh.pdf`);
      assert.deepEqual(await print("zh"), [chinese]);
      expectSermonText(chinese, "cn-zh", 1);
    },
  );
});
