// Titles into file names: transliterate the alphabets we serve, keep only ASCII letters, digits
// and single underscores, and fall back to the Base64 of the text when nothing is left.
import { transliterate } from "transliteration";
import { MULTI_CHARACTER_ENTRIES, SINGLE_CHARACTER_ENTRIES } from "./transliteration-table";

// Scripts whose letters are transliterated; anything else (Chinese, Japanese…) is dropped.
const TRANSLITERATED_SCRIPTS =
  /[\p{Script=Latin}\p{Script=Greek}\p{Script=Cyrillic}\p{Script=Arabic}\p{Script=Devanagari}\p{Script=Georgian}\p{Script=Hebrew}]/u;

const MULTI_KEYS = [...MULTI_CHARACTER_ENTRIES.keys()].sort((a, b) => b.length - a.length);

function transliterateCharacter(ch: string): string {
  const own = SINGLE_CHARACTER_ENTRIES.get(ch);
  if (own !== undefined) return own;
  if (ch.charCodeAt(0) < 0x80 || !TRANSLITERATED_SCRIPTS.test(ch)) return ch;
  return transliterate(ch);
}

function transliterateText(text: string): string {
  let out = "";
  let i = 0;
  while (i < text.length) {
    const run = MULTI_KEYS.find((key) => text.startsWith(key, i));
    if (run !== undefined) {
      out += MULTI_CHARACTER_ENTRIES.get(run);
      i += run.length;
      continue;
    }
    const ch = String.fromCodePoint(text.codePointAt(i) ?? 0);
    out += transliterateCharacter(ch);
    i += ch.length;
  }
  return out;
}

function clean(text: string, separator: string): string {
  return transliterateText(text)
    .split(separator)
    .join(" ")
    .replace(/[^A-Za-z0-9\s]/g, "")
    .trim()
    .replace(/\s+/g, separator);
}

function utf8Base64(text: string): string {
  let binary = "";
  for (const byte of new TextEncoder().encode(text)) binary += String.fromCharCode(byte);
  return btoa(binary);
}

/**
 * A file name (without extension) made of ASCII letters, digits and single separators: "_", or
 * "-" for exported hymns (then a "-" in the text counts as a space and an "_" is dropped).
 */
export function sanitiseFileName(text: string, separator: "_" | "-" = "_"): string {
  return clean(text, separator) || clean(utf8Base64(text), separator);
}

/** A sermon's "chapter : title" keeps a separator between its two parts. */
export function fileNameFromDisplayName(displayName: string): string {
  return sanitiseFileName(displayName.replace(" : ", "_"));
}
