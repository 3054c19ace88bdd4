// Reading PDF files back with poppler's tools, as a person's viewer would.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

const run = (tool: string, args: string[]) =>
  execFileSync(tool, args, { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });

/** The text in reading order, pages joined. */
export const pdfText = (file: string) => run("pdftotext", ["-enc", "UTF-8", file, "-"]);

export interface FontRow {
  name: string;
  embedded: boolean;
  subset: boolean;
}

/** The fonts the file uses, as pdffonts lists them. */
export function pdfFonts(file: string): FontRow[] {
  const lines = run("pdffonts", [file]).split("\n").slice(2).filter(Boolean);
  return lines.map((line) => {
    // name, type…, encoding, emb, sub, uni, object number, generation
    const fields = line.trim().split(/\s+/);
    const [emb, sub] = fields.slice(-5, -3);
    return { name: fields[0] ?? "", embedded: emb === "yes", subset: sub === "yes" };
  });
}

/** Addresses of the link annotations with the text they cover. */
export function pdfLinks(file: string): { href: string; text: string }[] {
  const xml = run("pdftohtml", ["-xml", "-stdout", "-i", "-q", file]);
  return Array.from(
    xml.matchAll(/<a href="([^"]*)">([^<]*)<\/a>/g),
    ([, href = "", text = ""]) => ({
      href: href.replace(/&amp;/g, "&"),
      text,
    }),
  );
}

export interface PictureRow {
  page: number;
  /** Pixels. */
  width: number;
  height: number;
  /** Pixels per inch as drawn: the drawn width in points is width / xPpi * 72. */
  xPpi: number;
  yPpi: number;
}

/** The embedded pictures (soft masks left out), as pdfimages lists them. */
export function pdfPictures(file: string): PictureRow[] {
  return run("pdfimages", ["-list", file])
    .split("\n")
    .slice(2)
    .filter((line) => line.trim() !== "" && !/\bsmask\b/.test(line))
    .map((line) => {
      const f = line.trim().split(/\s+/);
      const n = (i: number) => Number(f[i] ?? 0);
      return { page: n(0), width: n(3), height: n(4), xPpi: n(12), yPpi: n(13) };
    });
}

export function pdfPageCount(file: string): number {
  return Number(/^Pages:\s+(\d+)/m.exec(run("pdfinfo", [file]))?.[1] ?? 0);
}

/**
 * The words of `text` in order: runs of letters and their marks. Bidirectional controls and
 * joiners, which text extraction adds or drops, and punctuation and digits, which it may move
 * around the edge of right-to-left text, do not count.
 */
function letterWords(text: string): string[] {
  return (
    text.replace(/[\u200c-\u200f\u202a-\u202e\u2066-\u2069]/g, "").match(/[\p{L}\p{M}]+/gu) ?? []
  );
}

/**
 * Text as pdftotext can give it back, so that what a page holds and what pdftotext reads of it
 * compare: pdftotext puts a space after some combining marks (Devanagari vowel signs and virama)
 * and gives the two letters of an Arabic lam ligature (lam-alef, lam-alef maksura) the wrong way
 * round, although the PDF names them in logical order (the host's own tests check that).
 */
function asPdftotextReads(text: string): string {
  return text
    .replace(/(\p{M})\s+/gu, "$1")
    .replace(/\u0644([\u0627\u0623\u0625\u0622\u0649])/g, "$1\u0644");
}

/** Whether the words of `part` occur one after another in `whole` (pdftotext's output). */
export function hasInOrder(whole: string, part: string): boolean {
  const words = (text: string) => letterWords(asPdftotextReads(text)).join(" ");
  const needle = words(part);
  return needle !== "" && ` ${words(whole)} `.includes(` ${needle} `);
}

export interface PageItem {
  page: number;
  top: number;
  text?: string;
}

/** Text pieces and pictures per page with their distance from the page's top, in reading order. */
export function pdfItems(file: string): PageItem[] {
  const dir = mkdtempSync(path.join(tmpdir(), "tolmar-pdftohtml-"));
  try {
    run("pdftohtml", ["-xml", "-q", "-nodrm", file, path.join(dir, "out")]);
    const xml = readFileSync(path.join(dir, "out.xml"), "utf8");
    const items: PageItem[] = [];
    for (const [, number = "", body = ""] of xml.matchAll(
      /<page number="(\d+)"[^>]*>([\s\S]*?)<\/page>/g,
    )) {
      const page = Number(number);
      for (const [, kind, top = "", content] of body.matchAll(
        /<(image|text) top="(\d+)"[^>]*?(?:\/>|>([\s\S]*?)<\/text>)/g,
      )) {
        items.push(
          kind === "image"
            ? { page, top: Number(top) }
            : { page, top: Number(top), text: (content ?? "").replace(/<[^>]+>/g, "") },
        );
      }
    }
    return items.sort((a, b) => a.page - b.page || a.top - b.top);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
