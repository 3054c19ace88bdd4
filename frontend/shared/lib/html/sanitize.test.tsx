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
