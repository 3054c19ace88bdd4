// The plain text of stored HTML is the text the page shows: the text a reader's selection is
// counted in, and the text searches and the placing of marks read from the database.
import { describe, expect, it } from "vitest";
import { plainText } from "./plain-text";
import { sanitizeHtml } from "./sanitize";

/** The text as the reader's verse shows it: its text nodes in order, a line break as a space. */
function shownText(html: string): string {
  const template = document.createElement("template");
  template.innerHTML = sanitizeHtml(html);
  const walker = document.createTreeWalker(
    template.content,
    NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT,
  );
  let text = "";
  for (let node = walker.nextNode(); node; node = walker.nextNode())
    if (node.nodeType === Node.TEXT_NODE) text += (node as Text).data;
    else if (node.nodeName === "BR") text += " ";
  return text;
}

describe("plainText", () => {
  it.each([
    [
      "a script's own text",
      "Certains voudraient une semence. <script>window.__tolmarInjected = 'script';</script> Mais la patience.",
      "Certains voudraient une semence.  Mais la patience.",
    ],
    ["a style sheet's text", "<style>p { color: red }</style>la foi", "la foi"],
    ["a frame's fallback text", "avant <iframe>cadre</iframe>après", "avant après"],
    [
      "formatting, entities and line breaks",
      "<b>L&apos;amour</b><br>&amp; la foi",
      "L'amour & la foi",
    ],
  ])("leaves out %s, as the page does", (_what, html, text) => {
    expect(plainText(html)).toBe(text);
    expect(plainText(html)).toBe(shownText(html));
  });
});
