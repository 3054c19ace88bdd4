// Exports started through the page's developer-build module assets/pdf-exports.js, and what the
// sample databases say the documents must hold.
import path from "node:path";

import Database from "better-sqlite3";

import type { Browser } from "./app";
import { resourcesDir } from "./paths";

/**
 * Exports sermon `number` (or hymn `id`) of `locale` as the printer icon does, through the page's
 * developer-build module assets/pdf-exports.js; answers the export's milliseconds from the click
 * to the file opened.
 */
export async function exportThroughPage(
  browser: Browser,
  kind: "sermon" | "hymn",
  locale: string,
  which: number,
): Promise<number> {
  const outcome = (await browser.executeAsync(
    (k: string, l: string, n: number, done: (r: unknown) => void) => {
      type Exports = Record<string, (l: string, n: number) => Promise<number>>;
      const w = window as unknown as { __TOLMAR_PDF_EXPORTS__?: Exports };
      const loaded = w.__TOLMAR_PDF_EXPORTS__
        ? Promise.resolve()
        : import(/* @vite-ignore */ "/assets/pdf-exports.js");
      loaded
        .then(() => w.__TOLMAR_PDF_EXPORTS__![k]!(l, n))
        .then(
          (ms) => done({ ms }),
          (error: Error) => done({ failure: String(error?.message ?? error) }),
        );
    },
    kind,
    locale,
    which,
  )) as { ms?: number; failure?: string };
  if (outcome.failure !== undefined) throw new Error(outcome.failure);
  return outcome.ms ?? NaN;
}

export interface SampleSermon {
  chapter: string;
  /** The title line of the document. */
  title: string;
  /** Each verse's text with its markup taken out. */
  verses: string[];
  /** Addresses of the links in the verses. */
  links: string[];
  similar: string;
}

/** The database file of a content locale in resources/ (installed or served). */
export function sampleDatabase(locale: string): string {
  const [folder = "", lang = ""] = locale.split("-");
  const installed = ["fr", "en", "es", "pt"].includes(lang);
  return path.join(
    resourcesDir,
    installed ? "" : "served",
    folder,
    `vigil9q4x_${lang}.db`,
  );
}

export function sampleSermon(locale: string, number: number): SampleSermon {
  const db = new Database(sampleDatabase(locale), { readonly: true });
  try {
    const s = db
      .prepare(
        "SELECT id, chapter, title, sub_title, similar_sermon FROM sermons WHERE number = ?",
      )
      .get(number) as {
      id: number;
      chapter: string;
      title: string;
      sub_title: string | null;
      similar_sermon: string | null;
    };
    const contents = (
      db
        .prepare("SELECT content FROM verses WHERE sermon_id = ? ORDER BY id")
        .all(s.id) as {
        content: string;
      }[]
    ).map((v) => v.content);
    return {
      chapter: s.chapter,
      title: `${s.chapter} (Tl.${number}) : ${`${s.title} ${s.sub_title ?? ""}`.trim()}`,
      verses: contents.map((c) =>
        c.replace(/<br>/g, "\n").replace(/<[^>]*>/g, ""),
      ),
      links: contents.flatMap((c) =>
        Array.from(c.matchAll(/href="([^"]+)"/g), (m) => m[1]!),
      ),
      similar: s.similar_sermon ?? "",
    };
  } finally {
    db.close();
  }
}
