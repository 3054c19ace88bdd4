// The part of an inline style that only formats text: colours, weight, slant, lines and alignment.
// Anything that could position, size or layer an element (so content could cover the screen or
// catch a click meant for the application), fetch, or compute a value is dropped, declaration by
// declaration.

const keywords = (words: string) => new RegExp(`^(?:${words.split(" ").join("|")})$`);

// Named colours, hexadecimal ones, and the colour functions with plain numbers only: no var(),
// calc(), env() or attr() can reach a value.
const colour =
  /^(?:[a-z]+|#[0-9a-f]{3,4}|#[0-9a-f]{6}|#[0-9a-f]{8}|(?:rgba?|hsla?)\(\s*[-+0-9.%\s,/deg]*\))$/;

const decoration = "none underline overline line-through solid double dotted dashed wavy";

const rules: Readonly<Record<string, (value: string) => boolean>> = {
  color: (v) => colour.test(v),
  "background-color": (v) => colour.test(v),
  "font-weight": (v) => keywords("normal bold bolder lighter [1-9]00").test(v),
  "font-style": (v) => keywords("normal italic oblique").test(v),
  "text-decoration": (v) => v.split(/\s+/).every((w) => keywords(decoration).test(w)),
  "text-decoration-line": (v) => v.split(/\s+/).every((w) => keywords(decoration).test(w)),
  "text-align": (v) => keywords("left right center justify start end").test(v),
};

/** The declarations of `style` that only format text, as a style attribute ("" when none). */
export function formattingStyle(style: string): string {
  // A backslash or a comment could spell a property or a function name out.
  if (/[\\]|\/\*/.test(style)) return "";
  const kept: string[] = [];
  for (const declaration of style.split(";")) {
    const colon = declaration.indexOf(":");
    if (colon < 0) continue;
    const property = declaration.slice(0, colon).trim().toLowerCase();
    const value = declaration
      .slice(colon + 1)
      .replace(/!\s*important\s*$/i, "")
      .trim()
      .toLowerCase();
    const allowed = Object.hasOwn(rules, property) ? rules[property] : undefined;
    if (value !== "" && allowed?.(value)) kept.push(`${property}: ${value};`);
  }
  return kept.join(" ");
}
