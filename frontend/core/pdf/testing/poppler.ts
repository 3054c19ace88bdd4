// Reading PDF files back with poppler's tools, as a person's viewer would.
import { execFileSync } from "node:child_process";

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
