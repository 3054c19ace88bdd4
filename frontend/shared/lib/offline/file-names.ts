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

/** The longest file name, in UTF-8 bytes, kept before its extension. */
export const MAX_NAME_BYTES = 200;

const HASH_LENGTH = 8;

// FNV-1a over the UTF-8 bytes: the same long name always gives the same file, two long names
// that share their first 191 bytes almost never do.
function nameHash(bytes: Uint8Array): string {
  let hash = 0x811c9dc5;
  for (const byte of bytes) hash = Math.imul(hash ^ byte, 0x01000193) >>> 0;
  return hash.toString(16).padStart(HASH_LENGTH, "0");
}

/**
 * `name` if it fits in MAX_NAME_BYTES (so files kept before stay where they are); otherwise its
 * start, cut between characters, then "_" and a hash of the whole name. Every Linux file system
 * takes 255 bytes a name, which leaves room for the extension and a temporary suffix.
 */
export function fitFileName(name: string): string {
  const bytes = new TextEncoder().encode(name);
  if (bytes.length <= MAX_NAME_BYTES) return name;
  const room = MAX_NAME_BYTES - HASH_LENGTH - 1;
  let head = "";
  let used = 0;
  for (const ch of name) {
    const size = new TextEncoder().encode(ch).length;
    if (used + size > room) break;
    head += ch;
    used += size;
  }
  return `${head}_${nameHash(bytes)}`;
}
