import { describe, expect, it } from "vitest";
import { previewHtml } from "./notification-preview";

const fifty = "abcdefghij".repeat(5);

describe("previewHtml", () => {
  it.each([
    {
      name: "short text stays as it is",
      html: "<p>Bonjour à tous</p>",
      out: "<p>Bonjour à tous</p>",
    },
    {
      name: "exactly fifty characters is not cut",
      html: `<p>${fifty}</p>`,
      out: `<p>${fifty}</p>`,
    },
    { name: "one more is cut with dots", html: `<p>${fifty}X</p>`, out: `<p>${fifty}...</p>` },
    {
      name: "markup open at the cut is closed",
      html: `<p><strong>${"a".repeat(45)} <em>bcdefgh</em></strong> tail</p>`,
      out: `<p><strong>${"a".repeat(45)} <em>bcde...</em></strong></p>`,
    },
    {
      name: "an image is dropped and counts nothing",
      html: `<p>Look <img src="x.png" alt="a picture">here</p>`,
      out: "<p>Look here</p>",
    },
    {
      name: "script and style text is not shown nor counted",
      html: `<script>alert(1)</script><style>p{}</style>Hi`,
      out: "Hi",
    },
    {
      name: "a web address across the limit is kept whole",
      html: `<p>${"a".repeat(40)} see https://example.org/page?x=1 now</p>`,
      out: `<p>${"a".repeat(40)} see https://example.org/page?x=1...</p>`,
    },
    {
      name: "a mail address across the limit is kept whole",
      html: `${"a".repeat(45)} contact@example.org please`,
      out: `${"a".repeat(45)} contact@example.org...`,
    },
    {
      name: "a linked address keeps its link and its whole text",
      html: `${"a".repeat(45)} <a href="https://example.org">https://example.org</a> more`,
      out: `${"a".repeat(45)} <a href="https://example.org">https://example.org</a>...`,
    },
    {
      name: "an address ending the text is not followed by dots",
      html: `${"a".repeat(45)} www.example.org`,
      out: `${"a".repeat(45)} www.example.org`,
    },
    {
      name: "an ordinary word across the limit is cut",
      html: `${"a".repeat(45)} wonderful`,
      out: `${"a".repeat(45)} wond...`,
    },
    {
      name: "an entity is one character",
      html: `${"&amp;".repeat(50)}&lt;`,
      out: `${"&amp;".repeat(50)}...`,
    },
    {
      name: "white space runs count as one and are shown as one",
      html: `  a\n\n    b  `,
      out: "a b ",
    },
    {
      name: "right-to-left text is cut by characters, marks included",
      html: `<p dir="rtl">${"שָׁלוֹם ".repeat(11)}</p>`,
      out: `<p dir="rtl">${"שָׁלוֹם ".repeat(9)}שָׁלוֹם...</p>`,
    },
    {
      name: "an element opened after the last kept character is dropped",
      html: `<p>${fifty}</p><p>next</p>`,
      out: `<p>${fifty}...</p>`,
    },
    {
      name: "a cut right after a space drops the space",
      html: `${"a".repeat(49)} next`,
      out: `${"a".repeat(49)}...`,
    },
  ])("$name", ({ html, out }) => {
    expect(previewHtml(html)).toBe(out);
  });

  it("keeps nothing active", () => {
    expect(
      previewHtml(
        `<b onclick="x()">a</b><img src=x onerror="alert(1)"><a href="javascript:x()">b</a>`,
      ),
    ).toBe(`<b>a</b><a>b</a>`);
  });
});
