// The photo gallery as a new French user meets it, in the real application: pictures served by
// the local content service, paging, search, descriptions and the full-window viewer.
// Over 300 lines: its scenarios share one running application and what each leaves for the next.
import assert from "node:assert/strict";
import path from "node:path";
import { describe } from "node:test";

import { withAppAndContent } from "./support/app-with-content";
import {
  cards,
  clickPageButton,
  drawPhotos,
  expectCaptions,
  expectFrenchPage,
  openInFrench,
  pageLines,
  rewritePhotoAddresses,
} from "./support/gallery";
import {
  clickWhenShown,
  expectTexts,
  text,
  waitForElement,
} from "./support/page-texts";
import { eventually, scenario } from "./support/scenario";

const fr = (key: string) => text("fr", key);

// The French sample photos, newest first: 24 (no title) shows its description, 23, 15 and 2 are
// inactive, 21 and 8 have neither title nor description, 25, 18 and 5 no description.
const PAGE_1 = [
  "Le champ de la moisson",
  "Inauguration de la salle",
  "Orchestre de l'assemblée",
  "La sortie annuelle des jeunes à la campagne, près de la source.",
  "Photo retirée",
  "Veillée de prière",
  "",
  "École du dimanche",
  "Pose de la première pierre",
  "Distribution des cantiques",
  "Le repas partagé après la convention, sous les manguiers.",
  "Convention annuelle",
];
const archive = (n: number) => `Archives de l'assemblée n° ${n}`;
const PAGE_2 = [
  "Ancienne salle de réunion",
  "La chorale des jeunes",
  "Baptême au bord du fleuve",
  ...[12, 11, 10, 9].map(archive),
  "",
  ...[7, 6, 5, 4].map(archive),
];
const PAGE_3 = [3, 2, 1].map(archive);

interface ViewerView {
  zoom: number;
  /** The zoom and the shift of the picture's transform ("scale(z) translate(x, y)"). */
  transform: string;
  zoomOutDisabled: boolean;
  resetDisabled: boolean;
}

describe("the photo gallery, as a new user in French", () => {
  const fx = withAppAndContent({
    prepare: (content) => drawPhotos(content.filesDir, "fr", 27),
    // The French database is installed at start; its photos point at the content service.
    ready: (app, content) =>
      rewritePhotoAddresses(
        path.join(app.dataDir, "fr/vigil9q4x_fr.db"),
        `${content.url}/files/`,
      ),
  });

  const viewer = (): Promise<ViewerView | null> =>
    fx.app.browser.execute(
      (zoomOut: string, reset: string) => {
        const v = document.querySelector('[data-testid="photo-viewer"]');
        const img = v?.querySelector("img");
        if (!v || !img) return null;
        const disabled = (label: string) =>
          (
            v.querySelector(
              `button[aria-label="${label}"]`,
            ) as HTMLButtonElement
          ).disabled;
        // The engine writes "translate(0px, 0px)" back as "translate(0px)".
        const t =
          /^scale\(([\d.]+)\) translate\((-?[\d.]+)px(?:, (-?[\d.]+)px)?\)$/.exec(
            img.style.transform,
          );
        return {
          zoom: Number(img.getAttribute("data-zoom")),
          transform: t ? `${t[1]} ${t[2]} ${t[3] ?? "0"}` : img.style.transform,
          zoomOutDisabled: disabled(zoomOut),
          resetDisabled: disabled(reset),
        };
      },
      fr("button.zoom_out"),
      fr("button.reset_zoom"),
    );
  const expectViewer = (
    accept: (v: ViewerView | null) => boolean,
    what: string,
  ) => eventually(viewer, accept, what);
  const viewerButton = (key: string) =>
    fx.app.browser
      .$(`[data-testid="photo-viewer"] button[aria-label="${fr(key)}"]`)
      .click();

  scenario(
    "page 1 shows twelve newest-first cards with their pictures, inactive ones included, between two pagination bars",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await openInFrench(browser, "/photos");
      const shown = await expectCaptions(
        browser,
        fr("button.see_more"),
        PAGE_1,
        "page 1 of the photos",
      );
      // No description, no "See more": 25, 21 and 18.
      assert.deepEqual(
        shown.filter((c) => !c.seeMore).map((c) => c.caption),
        ["Orchestre de l'assemblée", "", "Distribution des cantiques"],
      );
      const page = fr("table.page");
      assert.deepEqual(await pageLines(browser, page), [
        `${page} 1 / 3`,
        `${page} 1 / 3`,
      ]);
      // Every picture came from the content service over http on 127.0.0.1.
      const pictures = await eventually(
        () =>
          browser.execute(() =>
            Array.from(document.querySelectorAll("main article img")).map(
              (i) => (i as HTMLImageElement).naturalWidth,
            ),
          ),
        (widths) => widths.length === 12 && widths.every((w) => w === 800),
        "the twelve pictures drawn",
      );
      assert.equal(pictures.length, 12);
      const box = await browser.execute(() => {
        const b = document.querySelector("main article button") as HTMLElement;
        return {
          height: b.getBoundingClientRect().height,
          rem: parseFloat(getComputedStyle(document.documentElement).fontSize),
        };
      });
      assert.equal(
        Math.round(box.height),
        15 * box.rem,
        "a card's picture box is 15 rem high",
      );
    },
  );

  scenario(
    "a description opens from See more; pages 2 and 3 come from the bar; a search typed on page 2 shows its first page, one that finds nothing says so",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await clickWhenShown(
        browser,
        `//main//article[p[.="Veillée de prière"]]//button[.="${fr("button.see_more")}"]`,
        "See more of photo 10",
      );
      const dialog = await waitForElement(
        browser,
        '[role="dialog"]',
        "the photo's dialog",
      );
      assert.equal(
        await dialog.$("h2").getText(),
        "La veillée de prière du Nouvel An, à la lumière des lampes.",
      );
      await dialog.$(`button=${fr("button.close")}`).click();
      await waitForElement(browser, '[role="dialog"]', "the dialog", {
        state: "gone",
      });

      await clickPageButton(browser, fr("table.next"));
      await expectFrenchPage(browser, PAGE_2, 2, 3, "page 2 of the photos");
      const page = fr("table.page");
      // The lower bar pages too.
      await clickPageButton(browser, fr("table.next"), 1);
      await expectFrenchPage(browser, PAGE_3, 3, 3, "page 3 of the photos");
      await clickPageButton(browser, fr("table.previous"));
      await expectFrenchPage(browser, PAGE_2, 2, 3, "page 2 again");

      // "jeunes" is in photos 14 and 24 only: one page, so its first is shown, not a blank page 2.
      const search = () =>
        browser.$(`input[placeholder="${fr("button.search")}..."]`);
      const jeunes = [
        "La sortie annuelle des jeunes à la campagne, près de la source.",
        "La chorale des jeunes",
      ];
      await (await search()).setValue("jeunes");
      await eventually(
        () => pageLines(browser, page),
        (l) => JSON.stringify(l) === JSON.stringify([`${page} 1 / 1`]),
        "the search's pagination bar on page 1",
      );
      await expectCaptions(
        browser,
        fr("button.see_more"),
        jeunes,
        "the search's first page",
      );

      // A search that matches nothing says so, with no "Page 1 / 0".
      await (await search()).setValue("aucune photo ainsi");
      await expectTexts(browser, [fr("table.no_result")], "no photo found");
      assert.deepEqual(await pageLines(browser, page), []);
      assert.deepEqual(await cards(browser, fr("button.see_more")), []);
      await (await search()).setValue("jeunes");
      await expectCaptions(
        browser,
        fr("button.see_more"),
        jeunes,
        "the search's photos again",
      );
    },
  );

  scenario(
    "the viewer zooms to 5 and no further by buttons and wheel, pans only above 1, resets and closes with Escape",
    fx.current,
    async () => {
      const browser = fx.app.browser;
      await browser.$("main article button").click();
      await expectViewer((v) => v?.zoom === 1, "the viewer at zoom 1");
      assert.deepEqual(await viewer(), {
        zoom: 1,
        transform: "1 0 0",
        zoomOutDisabled: true,
        resetDisabled: true,
      });
      const heading = await browser.execute(
        () =>
          document.querySelector('[data-testid="photo-viewer"] h2')
            ?.textContent,
      );
      assert.equal(heading, "Image en plein écran");
      const image = await browser.$('[data-testid="photo-viewer"] img');

      // At zoom 1 a drag moves nothing.
      const drag = async (dx: number, dy: number) =>
        browser
          .action("pointer")
          .move({ origin: image })
          .down()
          .move({ origin: "pointer", x: dx, y: dy, duration: 100 })
          .up()
          .perform();
      await drag(40, 30);
      assert.equal((await viewer())!.transform, "1 0 0");

      // The driver's wheel is no help here: WebKitWebDriver delivers each of its wheel steps as
      // a pair of events, one each way (seen: [-100, 100] for one step of -100), so the page
      // gets wheel events made as a mouse makes them, on the picture.
      const wheel = (deltaY: number) =>
        browser.execute((d: number) => {
          document
            .querySelector('[data-testid="photo-viewer"] img')!
            .dispatchEvent(
              new WheelEvent("wheel", {
                deltaY: d,
                bubbles: true,
                cancelable: true,
              }),
            );
        }, deltaY);
      const up = -100;
      await wheel(-up);
      assert.equal((await viewer())!.zoom, 1, "the wheel does not go below 1");
      await wheel(up);
      await expectViewer(
        (v) => v?.zoom === 1.1,
        "a wheel step up enlarges by 0.1",
      );

      for (let i = 0; i < 10; i++) await viewerButton("button.zoom_in");
      await expectViewer((v) => v?.zoom === 5, "zoom 5 by the button");
      await wheel(up);
      await wheel(up);
      assert.equal((await viewer())!.zoom, 5, "the wheel does not go beyond 5");
      await wheel(-up);
      await expectViewer((v) => v?.zoom === 4.9, "the wheel reduces by 0.1");

      await drag(40, 30);
      const moved = await expectViewer(
        (v) => v !== null && v.transform !== "4.9 0 0",
        "a drag above zoom 1 moves the picture",
      );
      assert.match(moved!.transform, /^4\.9 4\d 3\d$/);
      assert.equal(moved!.resetDisabled, false);

      await viewerButton("button.reset_zoom");
      await expectViewer(
        (v) => v?.transform === "1 0 0" && v.resetDisabled,
        "reset brings zoom 1 and no offset",
      );
      for (let i = 0; i < 5; i++) await wheel(-up);
      assert.equal((await viewer())!.zoom, 1, "the wheel does not go below 1");

      await browser.keys("Escape");
      await expectViewer((v) => v === null, "Escape closes the viewer");
    },
  );
});
