// Words chosen as a user chooses them: the mouse pressed before the first character, dragged and
// released after the last. The page only says where the characters are.
import type { Browser } from "./app";
import type { Point } from "./pointer";
import { eventually } from "./scenario";

interface Ends {
  from: Point;
  to: Point;
}

/** Where the first and the last character of `words` in verse `n`'s text lie, scrolled into view. */
function endsOf(
  browser: Browser,
  n: number,
  words: string,
): Promise<Ends | string> {
  return browser.execute(
    (verse: number, wanted: string) => {
      const article = [
        ...document.querySelectorAll<HTMLElement>("article[data-verse]"),
      ].find((a) => a.dataset.verse === String(verse));
      const root = article?.querySelector("[data-verse-text]");
      if (!article || !root) return `no verse ${verse}`;
      const box = article.getBoundingClientRect();
      if (box.top < 0 || box.bottom > window.innerHeight)
        article.scrollIntoView({ block: "center" });
      const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const at = (node as Text).data.indexOf(wanted);
        if (at < 0) continue;
        const charBox = (offset: number) => {
          const range = document.createRange();
          range.setStart(node, offset);
          range.setEnd(node, offset + 1);
          return range.getBoundingClientRect();
        };
        const first = charBox(at);
        const last = charBox(at + wanted.length - 1);
        // Nothing may stand over the words (a dialog, the band): the press must reach them.
        const top = document.elementFromPoint(
          first.left + 1,
          first.top + first.height / 2,
        );
        if (!top || !root.contains(top))
          return `<${top?.localName ?? "nothing"}> over "${wanted}" in verse ${verse}`;
        return {
          // Inside the character's first half: the selection starts before it.
          from: {
            x: Math.round(first.left + 1),
            y: Math.round(first.top + first.height / 2),
          },
          // Inside the last character's second half: it ends after it.
          to: {
            x: Math.round(last.right - 1),
            y: Math.round(last.top + last.height / 2),
          },
        };
      }
      return `"${wanted}" is not in one text node of verse ${verse}`;
    },
    n,
    words,
  );
}

/** Drags the mouse from `from` to `to`, the main button held. */
async function drag(browser: Browser, { from, to }: Ends): Promise<void> {
  await browser
    .action("pointer", { parameters: { pointerType: "mouse" } })
    .move({ origin: "viewport", x: from.x, y: from.y })
    .down()
    .move({ origin: "viewport", x: to.x, y: to.y, duration: 300 })
    .up()
    .perform();
}

/** Where the words stand once they have stood still for a second. */
async function settledEnds(
  browser: Browser,
  n: number,
  words: string,
): Promise<Ends> {
  // A picture arriving above the verses, or the reader's own scrolling, moves them.
  const seen: string[] = [];
  const ends = await eventually(
    async () => {
      const now = await endsOf(browser, n, words);
      seen.push(JSON.stringify(now));
      await new Promise((r) => setTimeout(r, 200));
      return now;
    },
    (now) =>
      typeof now !== "string" &&
      seen.slice(-5).every((s) => s === seen.at(-1)) &&
      seen.length >= 5,
    `"${words}" in verse ${n} standing still`,
  );
  return ends as Ends;
}

/**
 * Drags the mouse across `words` in verse `n`; answers the text the page then has selected. When
 * the page moved the words while the pointer was on its way (its scroll changed under the drag),
 * the drag is made again from where they stand now, at most three times; a selection that differs
 * while nothing moved is answered as it is.
 */
export async function selectWithMouse(
  browser: Browser,
  n: number,
  words: string,
): Promise<string> {
  let selected = "";
  for (let attempt = 0; attempt < 3; attempt++) {
    const ends = await settledEnds(browser, n, words);
    await drag(browser, ends);
    selected = await browser.execute(
      () => window.getSelection()?.toString() ?? "",
    );
    const after = await endsOf(browser, n, words);
    if (selected === words || JSON.stringify(after) === JSON.stringify(ends))
      return selected;
  }
  return selected;
}
