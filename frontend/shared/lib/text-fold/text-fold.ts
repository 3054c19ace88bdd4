// The page's own folding of text for searches, by the same rules as the host's (which uses ICU):
// the search form folds case in every script, compatibility forms and, after Latin, Greek,
// Cyrillic, Arabic and Hebrew letters, accents and vowel marks; the exact form folds case and
// compatibility forms only. The text is folded one base character with its marks at a time, so
// every folded character knows which characters of the original it came from (marks need that).
// Built on the engine's normalisation and case mappings rather than tables of our own.

export type FoldForm = "search" | "exact";

/** A folded text and, for each of its UTF-16 units, the original range it came from. */
export interface FoldedText {
  text: string;
  from: number[];
  to: number[];
}

const MARK = /\p{M}/u;
const NONSPACING_MARK = /^\p{Mn}$/u;
const IGNORABLE = /\p{Default_Ignorable_Code_Point}/gu;
// By script extensions: the tatweel (Common) is used by Arabic and carries its marks.
const MARKS_DROPPED_AFTER =
  /^[\p{scx=Latin}\p{scx=Greek}\p{scx=Cyrillic}\p{scx=Arabic}\p{scx=Hebrew}]$/u;
const CHEROKEE = /^\p{Script=Cherokee}$/u;

const VARIANTS: Record<string, string> = {
  "\u06CC": "\u064A",
  "\u0649": "\u064A",
  "\u06A9": "\u0643",
  "\u0671": "\u0627",
  "\u0640": "",
  œ: "oe",
  æ: "ae",
  ł: "l",
  ø: "o",
  đ: "d",
};

/** Hangul vowel and final jamo join the syllable before them, as marks do. */
function joinsPrevious(cp: number, ch: string): boolean {
  return (cp >= 0x1160 && cp <= 0x11ff) || (cp >= 0xd7b0 && cp <= 0xd7ff) || MARK.test(ch);
}

/** Full case folding of one code point. */
function foldCase(ch: string): string {
  // Cherokee folds to its capitals; everything else to small letters.
  if (CHEROKEE.test(ch)) return ch.toUpperCase();
  let out = ch;
  // Upper then lower reaches the folded form (final sigma aside); twice for "ẞ" (→ "ß" → "ss").
  for (let i = 0; i < 3; i += 1) {
    let next = "";
    for (const c of out) next += c.toUpperCase().toLowerCase();
    next = next.replace(/ς/g, "σ");
    if (next === out) break;
    out = next;
  }
  return out;
}

/** NFKC with case folding and without default-ignorable code points, to a fixed point. */
function nfkcCasefold(text: string): string {
  let out = text;
  for (let i = 0; i < 3; i += 1) {
    let next = "";
    for (const c of out.replace(IGNORABLE, "").normalize("NFKC")) next += foldCase(c);
    next = next.normalize("NFKC").replace(IGNORABLE, "");
    if (next === out) break;
    out = next;
  }
  return out;
}

function exactForm(piece: string): string {
  return nfkcCasefold(piece.replace(/[\u0130\u0131]/g, "i"));
}

/** The search form of one piece; `base` carries the last base character across pieces. */
function searchForm(piece: string, state: { base: string }): string {
  let out = "";
  for (const c of exactForm(piece).normalize("NFD")) {
    if (NONSPACING_MARK.test(c)) {
      if (!MARKS_DROPPED_AFTER.test(state.base)) out += c;
      continue;
    }
    if (!MARK.test(c)) state.base = c;
    out += VARIANTS[c] ?? c;
  }
  return out.normalize("NFC");
}

// Folded pieces, with the base character they leave for the marks after them.
const cache = new Map<string, [string, string]>();

/** The folded form of one piece (a base character and its marks), remembered. */
function foldPiece(piece: string, form: FoldForm, state: { base: string }): string {
  if (form === "exact") return exactForm(piece);
  // A piece that starts with a mark (only at the start of a text) folds by the base before it:
  // not remembered. Any other folds the same wherever it stands.
  if (MARK.test(String.fromCodePoint(piece.codePointAt(0)!))) return searchForm(piece, state);
  let known = cache.get(piece);
  if (!known) {
    const own = { base: "" };
    known = [searchForm(piece, own), own.base];
    if (cache.size < 20000) cache.set(piece, known);
  }
  state.base = known[1] || state.base;
  return known[0];
}

/** `text` cut before every code point that does not join the one before it. */
function* pieces(text: string): Generator<[string, number]> {
  let start = 0;
  let i = 0;
  while (i < text.length) {
    const cp = text.codePointAt(i)!;
    const size = cp > 0xffff ? 2 : 1;
    if (i > start && !joinsPrevious(cp, text.slice(i, i + size))) {
      yield [text.slice(start, i), start];
      start = i;
    }
    i += size;
  }
  if (i > start) yield [text.slice(start, i), start];
}

/** `text` folded, with the original range of every folded unit. */
export function foldMapped(text: string, form: FoldForm = "search"): FoldedText {
  const out: FoldedText = { text: "", from: [], to: [] };
  const state = { base: "" };
  const parts: string[] = [];
  for (const [piece, start] of pieces(text)) {
    const code = piece.charCodeAt(0);
    // Plain ASCII letters and signs, the bulk of most texts, fold without normalising.
    const folded =
      piece.length === 1 && code < 0x80
        ? (state.base = piece.toLowerCase())
        : foldPiece(piece, form, state);
    parts.push(folded);
    for (let k = 0; k < folded.length; k += 1) {
      out.from.push(start);
      out.to.push(start + piece.length);
    }
  }
  out.text = parts.join("");
  return out;
}

/** `text` in the given form. */
export function fold(text: string, form: FoldForm = "search"): string {
  return foldMapped(text, form).text;
}

/** True when `text` folded contains `term` folded: the page's in-memory filters. */
export function foldedIncludes(text: string, term: string, form: FoldForm = "search"): boolean {
  return fold(text, form).includes(fold(term, form));
}

/**
 * The ranges of `original` (as [start, end) offsets) where the folded terms occur, in order,
 * overlapping ones merged. A term matches itself literally: no character is special.
 */
export function foldedRanges(
  original: FoldedText,
  terms: readonly string[],
  form: FoldForm = "search",
): [number, number][] {
  const found: [number, number][] = [];
  for (const term of terms) {
    const needle = fold(term, form);
    if (needle === "") continue;
    for (let at = original.text.indexOf(needle); at >= 0;) {
      const end = at + needle.length;
      found.push([original.from[at]!, original.to[end - 1]!]);
      at = original.text.indexOf(needle, end);
    }
  }
  found.sort((a, b) => a[0] - b[0] || a[1] - b[1]);
  const merged: [number, number][] = [];
  for (const range of found) {
    const last = merged.at(-1);
    if (last && range[0] < last[1]) last[1] = Math.max(last[1], range[1]);
    else merged.push([range[0], range[1]]);
  }
  return merged;
}
