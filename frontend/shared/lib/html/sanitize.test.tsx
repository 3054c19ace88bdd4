import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { SafeHtml } from "./safe-html";
import { sanitizeHtml } from "./sanitize";

afterEach(cleanup);

describe("sanitizeHtml", () => {
  it.each([
    ["a script", "<p>verse</p><script>alert(1)</script>", "<p>verse</p>"],
    [
      "an event handler",
      '<img src="x" onerror="alert(1)"><b onclick="x()">bold</b>',
      "<b>bold</b>",
    ],
    ["a javascript: link", '<a href="javascript:alert(1)">go</a>', "<a>go</a>"],
    ["a disguised javascript: link", '<a href="  JaVaScRiPt:alert(1)">go</a>', "<a>go</a>"],
    ["a data: link", '<a href="data:text/html,<script>x</script>">go</a>', "<a>go</a>"],
    ["a frame", '<iframe src="https://example.org"></iframe>text', "text"],
    ["an object", '<object data="x.swf"></object>text', "text"],
    ["a style sheet", "<style>body{display:none}</style>text", "text"],
    ["a form", '<form action="https://example.org"><input name="q"></form>text', "text"],
    [
      "a style that loads",
      '<span style="background:url(https://t.example/p.gif)">x</span>',
      "<span>x</span>",
    ],
    [
      "a style that loads through CSS escapes",
      '<p style="background:\\75rl(https://t.example/p.gif)">x</p>',
      "<p>x</p>",
    ],
    ["an svg", "<svg><script>alert(1)</script></svg>text", "text"],
    ["data attributes", '<p data-x="1">t</p>', "<p>t</p>"],
  ])("drops %s", (_, html, expected) => {
    expect(sanitizeHtml(html)).toBe(expected);
  });

  // Each address carries an allowed scheme or a "#" further along, so only a check anchored at
  // its start turns it away.
  it.each([
    ["javascript: naming https:", "javascript:alert('https:')"],
    ["javascript: ending in a fragment", "javascript:alert(1)//#top"],
    ["vbscript:", "vbscript:msgbox('http://x')"],
    ["data:", "data:text/html,<b>x</b>#mailto:a@b.org"],
    ["mixed case", "JaVaScRiPt:alert('tel:1')"],
    ["leading spaces", "   javascript:alert('https:')"],
    ["a leading control character", "\u0001javascript:alert('https:')"],
    ["a tab inside the scheme", "java\tscript:alert('https:')"],
    ["an entity-encoded tab inside the scheme", "java&#x09;script:alert('https:')"],
  ])("drops a link by %s", (_, href) => {
    expect(sanitizeHtml(`<a href="${href}">go</a>`)).toBe("<a>go</a>");
  });

  it.each([
    ["emphasis", "<b>b</b><strong>s</strong><i>i</i><em>e</em><u>u</u>"],
    ["paragraphs and breaks", "<p>one<br>two</p><div>three</div>"],
    ["lists", "<ul><li>a</li></ul><ol><li>b</li></ol>"],
    ["headings", "<h1>t</h1><h6>u</h6>"],
    [
      "quotes and scripts of text",
      "<blockquote>q</blockquote><sup>1</sup><sub>2</sub><small>s</small>",
    ],
    ["web links", '<a href="https://prophettolmar.org/x">site</a>'],
    ["mail and phone links", '<a href="mailto:a@b.org">m</a><a href="tel:+33123">t</a>'],
    ["a colour", '<span style="color: red;">red</span>'],
    ["direction and language", '<p dir="rtl" lang="he">שלום</p>'],
    [
      "table cells",
      '<table><tbody><tr><td colspan="2" rowspan="1" align="left">c</td></tr></tbody></table>',
    ],
  ])("keeps %s", (_, html) => {
    expect(sanitizeHtml(html)).toBe(html);
  });
});

describe("sanitizeHtml's inline styles", () => {
  // Each row: the style given, and what of it stays ("" for no style attribute at all).
  it.each([
    ["a covering link", "position:fixed;inset:0;z-index:2147483647;background:transparent", ""],
    ["a layer over the page", "position:absolute;top:0;left:0;width:100vw;height:100vh", ""],
    ["sticky", "position:sticky;top:0", ""],
    ["a transform", "transform:translate(-50vw,-50vh) scale(40)", ""],
    ["margins that move text", "margin:-9999px 0 0 -9999px", ""],
    ["padding that grows a link", "padding:100vh 100vw;display:block", ""],
    ["a size", "width:100vw;height:100vh", ""],
    ["display and float", "display:block;float:left", ""],
    ["an outline and a shadow", "outline:9999px solid red;box-shadow:0 0 0 9999px red", ""],
    ["the background shorthand", "background:red", ""],
    ["a colour from a variable", "color:var(--x)", ""],
    ["a colour computed", "color:rgb(calc(1) 0 0)", ""],
    ["a colour from an attribute", "color:attr(title)", ""],
    ["a colour that fetches", "background-color:url(https://t.example/p.gif)", ""],
    ["an old script expression", "color:expression(alert(1))", ""],
    ["an escaped property", "posit\\ion:fixed;color:red", ""],
    ["a comment inside", "color:/**/red", ""],
    ["a clip and a mask", "clip-path:inset(0);mask:none", ""],
    ["a font size", "font-size:400px;line-height:100vh", ""],
    ["pointer and cursor", "pointer-events:none;cursor:pointer", ""],
    ["opacity and visibility", "opacity:0;visibility:hidden", ""],
    ["a mixture", "color:red;position:fixed;font-weight:bold", "color: red; font-weight: bold;"],
    ["!important", "color:blue !important", "color: blue;"],
    [
      "every formatting property",
      "color:#c00;background-color:rgba(255, 255, 0, 0.5);font-weight:700;font-style:italic;" +
        "text-decoration:underline dotted;text-align:center",
      "color: #c00; background-color: rgba(255, 255, 0, 0.5); font-weight: 700; " +
        "font-style: italic; text-decoration: underline dotted; text-align: center;",
    ],
  ])("%s", (_, style, kept) => {
    const html = sanitizeHtml(`<a href="https://elsewhere.example/" style="${style}">x</a>`);
    const expected = kept === "" ? "" : ` style="${kept}"`;
    expect(html).toBe(`<a href="https://elsewhere.example/"${expected}>x</a>`);
  });

  it("drops class, which would lend content the application's layout", () => {
    expect(sanitizeHtml('<p class="fixed inset-0 z-50">t</p>')).toBe("<p>t</p>");
  });
});

describe("SafeHtml", () => {
  it("renders only the formatting markup", () => {
    const { container } = render(
      <SafeHtml
        as="section"
        html={'<p>ok</p><img src=x onerror="window.hacked=1"><script>x</script>'}
      />,
    );
    expect(container.innerHTML).toBe('<section dir="auto"><p>ok</p></section>');
  });

  // A left-to-right page: stored text in Arabic or Persian takes its own direction.
  it.each([
    [undefined, "auto"],
    ["ltr", "ltr"],
  ] as const)("holds the markup in direction %s as %s", (dir, shown) => {
    const { container } = render(<SafeHtml dir={dir} html="<p>مرحبا</p>" />);
    expect(container.firstElementChild?.getAttribute("dir")).toBe(shown);
  });
});
